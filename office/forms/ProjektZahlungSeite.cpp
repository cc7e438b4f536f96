/*
 * Edits the payment terms, discounts and instalments of the order along two paths. Most boxes are
 * bound to their fields and are filled by the binder. The two discount boxes are plain line edits:
 * leaving one parses its text and hands the number to the project's discount functions, since a
 * discount may have to be worked into the positions as well. Choosing a payment term also changes
 * the project first. Each of these actions ends in anzeigen(), which reloads all boxes, so the
 * screen shows what the project holds and not what was typed.
 */
#include "office/forms/ProjektZahlungSeite.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektDaten.h"
#include "office/projects/ProjektRabatt.h"
#include "platform/db/Cursor.h"
#include "platform/db/Decimal.h"
#include "schema/Fields.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;
namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

constexpr int kZahlungsbedingungen = 85;

QString zahl(const db::Decimal& d) { return betragText(d); }

}  // namespace

ProjektZahlungSeite::ProjektZahlungSeite(pj::Projekt& projekt, QWidget* parent)
    : ProjektSeite(projekt, parent), binder_(projekt.session()) {
    setObjectName(QStringLiteral("pgZahlung"));
    auto* g = new QGridLayout(this);
    const QString alias = n(pj::Projekt::kAuftrag);
    // Caption, box and unit take three neighbouring columns. The field name is object name,
    // binding and key in felder_ at once.
    const auto box = [&](const char* feld, const char* text, const char* einheit, int zeile, int spalte = 0) {
        g->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, spalte);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        b->setMaximumWidth(90);
        g->addWidget(b, zeile, spalte + 1);
        if (einheit)
            g->addWidget(new QLabel(QString::fromUtf8(einheit), this), zeile, spalte + 2);
        binder_.bind(*b, alias, n(feld));
        felder_.insert(n(feld), b);
        return b;
    };
    box(A::auf_nsko, "Skonto", "%", 0);
    box(A::auf_nsktag, "SkontoTage", "Tage", 1);
    box(A::auf_nsko2, "Skonto2", "%", 2);
    box(A::auf_nsktag2, "SkontoTage2", "Tage", 3);
    box(A::auf_nnetto, "Nettotage", "Tage", 4);
    bedingungen_ = suchKnopf(this, QStringLiteral("Zahlungsbedingung wählen"));
    bedingungen_->setObjectName(QStringLiteral("cmdZahlungsbedingung"));
    g->addWidget(bedingungen_, 0, 3);
    connect(bedingungen_, &QToolButton::clicked, this, &ProjektZahlungSeite::bedingungWaehlen);

    // Not bound and not in felder_: the value reaches the project only through rabattVerlassen,
    // and the flag, captured by value, tells which of the two discounts was left.
    const auto rabattBox = [&](const char* name, const char* text, int zeile, bool inPositionen) {
        g->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, 0);
        auto* e = new QLineEdit(this);
        e->setObjectName(n(name));
        e->setMaximumWidth(90);
        g->addWidget(e, zeile, 1);
        g->addWidget(new QLabel(QStringLiteral("%"), this), zeile, 2);
        connect(e, &QLineEdit::editingFinished, this, [this, inPositionen] { rabattVerlassen(inPositionen); });
        return e;
    };
    rabatt_ = rabattBox(A::auf_nrab, "Rabatt (in Positionen einrechnen)", 5, true);
    rabatt2_ = rabattBox(A::auf_nrab2, "Rabatt (separat ausweisen)", 6, false);

    g->addWidget(new QLabel(QStringLiteral("Zahlungstext"), this), 7, 0, Qt::AlignTop);
    auto* text = new ui::BaseEdit(this);
    text->setObjectName(n(A::auf_mzahltxt));
    // Spans columns 1 to 6, so the text runs on below the instalment group, which takes columns 4
    // to 6 of the rows 0 to 6.
    g->addWidget(text, 7, 1, 1, 6);
    binder_.bind(*text, alias, n(A::auf_mzahltxt));

    auto* abschlaege = new QGroupBox(QStringLiteral("Abschlagszahlungen"), this);
    auto* ag = new QGridLayout(abschlaege);
    const char* prozente[] = {A::auf_nab1, A::auf_nab2, A::auf_nab3, A::auf_nab4, A::auf_nab5};
    const char* termine[] = {A::auf_dab1, A::auf_dab2, A::auf_dab3, A::auf_dab4, A::auf_dab5};
    for (int i = 0; i < 5; ++i) {
        ag->addWidget(new QLabel(QStringLiteral("Abschlag %1").arg(i + 1), abschlaege), i, 0);
        // The two arrays run in parallel: row 0 is "Abschlag 1" with auf_nab1 in column 1 and
        // auf_dab1 in column 4. Columns 2 and 3 between them hold the "%" and "fällig" labels.
        for (const auto& [feld, spalte] : {std::pair{prozente[i], 1}, std::pair{termine[i], 4}}) {
            auto* b = new ui::BaseTextBox(abschlaege);
            b->setObjectName(n(feld));
            b->setMaximumWidth(90);
            ag->addWidget(b, i, spalte);
            binder_.bind(*b, alias, n(feld));
            felder_.insert(n(feld), b);
        }
        ag->addWidget(new QLabel(QStringLiteral("%"), abschlaege), i, 2);
        ag->addWidget(new QLabel(QStringLiteral("fällig"), abschlaege), i, 3);
    }
    g->addWidget(abschlaege, 0, 4, 7, 3);
    // The empty row 8 takes the spare height, so the rows above are not pulled apart.
    g->setRowStretch(8, 1);
}

// The binder does not know the discount boxes, so they are filled by hand, and left empty when the
// cursor has no row. setText does not emit editingFinished, so filling them cannot start
// rabattVerlassen again.
void ProjektZahlungSeite::anzeigen() {
    binder_.refresh();
    db::Cursor& a = projekt_.auftrag();
    rabatt_->setText(a.eof() ? QString() : zahl(a.value(n(A::auf_nrab)).toDecimal()));
    rabatt2_->setText(a.eof() ? QString() : zahl(a.value(n(A::auf_nrab2)).toDecimal()));
}

// The search is recursive and so also reaches the boxes inside the instalment group. Labels are
// skipped, which keeps the captions outside the group from being greyed.
void ProjektZahlungSeite::aktivieren() {
    anzeigen();
    // Every control usable, or none on a read-only project.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(w))
            w->setEnabled(!projektLesend(this, projekt_));
}

// Returns false only for text that is no number. A failure while the discount is applied is told
// by the guard and still gives true, with the box set back to the project's value.
bool ProjektZahlungSeite::rabattVerlassen(bool inPositionen) {
    QLineEdit* box = inPositionen ? rabatt_ : rabatt2_;
    QString text = box->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // An empty box means a discount of 0, not an error. The comma was turned into a point for the
    // parser: "12,5" is parsed as "12.5" and, if stored so, shown again as "12,50".
    const std::optional<db::Decimal> wert = text.isEmpty() ? std::optional<db::Decimal>(db::Decimal()) : db::Decimal::parse(text);
    if (!wert) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie den Rabatt als Zahl ein."), frame::IconExclamation, QStringLiteral("Rabatt"));
        anzeigen();
        return false;
    }
    geschuetzt(QStringLiteral("Rabatt"), [&] {
        if (!inPositionen) {
            pj::rabatt2Verlassen(projekt_, *wert);
            return;
        }
        frame::setStatusText(QStringLiteral("Rabatt wird in Positionen eingetragen"));
        // Clears the status text even when the call below throws, and does so before the guard
        // shows its message.
        const QScopeGuard fertig([] { frame::setStatusText(QString()); });
        pj::rabattVerlassen(projekt_, *wert);
    });
    anzeigen();
    return true;
}

void ProjektZahlungSeite::bedingungWaehlen() {
    if (projektLesend(this, projekt_))
        return;
    const std::optional<ui::LookupPick> wahl =
        ui::navigatorPick({kZahlungsbedingungen, 0, {}, this}, QStringLiteral("Die Auswahl der Zahlungsbedingungen ist"));
    if (!wahl || wahl->id <= 0)
        return;
    // The whole term is taken over by the project, which may touch several fields; the refresh
    // after it also runs when the takeover failed.
    geschuetzt(QStringLiteral("Zahlungsbedingungen"), [&] { pj::zahlungsbedingungUebernehmen(projekt_, wahl->id); });
    anzeigen();
}

}  // namespace mivo::office::forms
