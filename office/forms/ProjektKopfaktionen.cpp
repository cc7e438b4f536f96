#include "office/forms/ProjektKopfaktionen.h"

#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektKopfbefehle.h"
#include "office/projects/ProjektNeuvorgang.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace mivo::office::forms {

namespace pj = mivo::office::projekte;
namespace F = mivo::fields;
namespace A = F::auftrag;
namespace P = F::person;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

QLabel* ueberschrift(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

ProjektKopfaktionen::ProjektKopfaktionen(pj::Projekt& projekt, QWidget* parent)
    : QWidget(parent), projekt_(projekt), binder_(projekt.session()) {
    setObjectName(QStringLiteral("ProjektKopfaktionen"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* g = new QGridLayout;
    aussen->addLayout(g);
    const QString alias = n(pj::Projekt::kAuftrag);
    // Four groups of dates side by side, each a heading over caption, box and week.
    const struct Gruppe {
        const char* titel;
        std::vector<std::pair<const char*, const char*>> daten;
    } gruppen[] = {{"Status", {{A::auf_dadatum, "Angebotsabgabe"}, {A::auf_dsdatum, "Gültig bis"}, {A::auf_deing, "Auftrag erteilt am "}}},
                   {"PLAN-Fertigungstermine", {{A::auf_dfert, "Produktionsbeginn"}, {A::auf_drdate, "Fertigstellung"}}},
                   {"IST-Fertigungstermine", {{A::auf_dabnahme, "Abnahme"}}},
                   {"Liefertermin", {{A::auf_dldate, "Liefertermin"}}}};
    int spalte = 0;
    for (const Gruppe& gruppe : gruppen) {
        g->addWidget(ueberschrift(QString::fromUtf8(gruppe.titel), this), 0, spalte, 1, 3);
        int zeile = 1;
        for (const auto& [feld, text] : gruppe.daten) {
            const QString name = n(feld);
            g->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, spalte);
            auto* box = new ui::BaseTextBox(this);
            box->setObjectName(name);
            box->setMaximumWidth(90);
            if (name == n(A::auf_dsdatum))
                box->setFocusPolicy(Qt::ClickFocus);
            g->addWidget(box, zeile, spalte + 1);
            auto* kw = new QLabel(this);
            kw->setObjectName(QStringLiteral("kw_") + name);
            g->addWidget(kw, zeile, spalte + 2);
            binder_.bind(*box, alias, name);
            connect(box, &QLineEdit::editingFinished, this, [this, name] { wocheZeigen(name); });
            daten_.insert(name, box);
            wochen_.insert(name, kw);
            ++zeile;
        }
        spalte += 3;
    }
    fix_ = new ui::BaseCheckBox(QStringLiteral("Fix"), this);
    fix_->setObjectName(n(A::auf_lfix));
    fix_->setFocusPolicy(Qt::ClickFocus);
    binder_.bind(*fix_, alias, n(A::auf_lfix));
    g->addWidget(fix_, 1, spalte);

    auto* stempelZeile = new QHBoxLayout;
    stempelZeile->addWidget(new QLabel(QStringLiteral("Projekt wurde erstellt am / von"), this));
    erstellt_ = new QLabel(this);
    erstellt_->setObjectName(QStringLiteral("lblErstellt"));
    stempelZeile->addWidget(erstellt_);
    stempelZeile->addSpacing(20);
    stempelZeile->addWidget(new QLabel(QStringLiteral("Letzte Änderung am / von"), this));
    geaendert_ = new QLabel(this);
    geaendert_->setObjectName(QStringLiteral("lblGeaendert"));
    stempelZeile->addWidget(geaendert_);
    stempelZeile->addStretch();
    aussen->addLayout(stempelZeile);

    auto* knoepfe = new QHBoxLayout;
    aussen->addLayout(knoepfe);
    const auto knopf = [&](const char* text, bool nurBeschreibbar, std::function<bool()> aktion) {
        knoepfe->addWidget(neuerKnopf(QString::fromUtf8(text), nurBeschreibbar, std::move(aktion)));
    };
    knopf("Drucken", false, [this] { return pj::projektDrucken(projekt_); });
    knopf("Bestellungen", true, [this] { return pj::projektEinkauf(projekt_, 0); });
    knopf("Preisanfragen", true, [this] { return pj::projektEinkauf(projekt_, 1); });
    knopf("Material", false, [this] { return pj::projektMaterial(projekt_); });
    knopf("Wiedervorlage", false, [this] { return pj::projektWiedervorlage(projekt_, QDateTime::currentDateTime()) > 0; });
    knopf("Neues Angebot", true, [this] { return pj::neuvorgangKnopf(projekt_, pj::vorgang::kAngebot); });
    knopf("Neuer Auftrag", true, [this] { return pj::neuvorgangKnopf(projekt_, pj::vorgang::kAuftrag); });
    knopf("Neuer Lieferschein", true, [this] { return pj::neuvorgangKnopf(projekt_, pj::vorgang::kLieferschein); });
    knopf("Neue Rechnung", true, [this] { return pj::neuvorgangKnopf(projekt_, pj::vorgang::kRechnung); });
    knoepfe->addStretch();
}

QPushButton* ProjektKopfaktionen::neuerKnopf(const QString& text, bool nurBeschreibbar, std::function<bool()> aktion) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QStringLiteral("cmd") + QString(text).remove(QLatin1Char(' ')));
    knoepfe_.insert(text, b);
    nurBeschreibbar_.insert(text, nurBeschreibbar);
    connect(b, &QPushButton::clicked, this, [this, text, aktion = std::move(aktion)] {
        geschuetzt(text, [&] { aktion(); });
        aktualisieren();
    });
    return b;
}

void ProjektKopfaktionen::wocheZeigen(const QString& feld) {
    const db::Cursor& a = projekt_.auftrag();
    wochen_.value(feld)->setText(pj::kalenderwoche(a.eof() ? QDate() : a.value(feld).toDate()));
}

QString ProjektKopfaktionen::stempel(const char* datumFeld, const char* userFeld) const {
    const db::Cursor& a = projekt_.auftrag();
    if (a.eof())
        return {};
    const QDate datum = a.value(n(datumFeld)).toDate();
    const qint64 user = a.value(n(userFeld)).toInt();
    QString name;
    if (user > 0) {
        static const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid);
        name = projekt_.database().scalar(sql, {user}).toString().trimmed();
    }
    if (!datum.isValid() && name.isEmpty())
        return {};
    return datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" / ") + name;
}

void ProjektKopfaktionen::aktualisieren() {
    binder_.refresh();
    for (auto it = wochen_.cbegin(); it != wochen_.cend(); ++it)
        wocheZeigen(it.key());
    erstellt_->setText(stempel(A::auf_derst, A::auf_nerstuser));
    geaendert_->setText(stempel(A::auf_dlaen, A::auf_nuser));
    ui::reinitReadOnly(this, projekt_.lreadonly);
    for (auto it = knoepfe_.cbegin(); it != knoepfe_.cend(); ++it)
        it.value()->setEnabled(!(projekt_.lreadonly && nurBeschreibbar_.value(it.key())));
}

}  // namespace mivo::office::forms
