/*
 * Sums up open invoices, delivery notes, credits and stock and shows them with a balance. kZeilen
 * describes the rows, from which the constructor creates the boxes and detail buttons; berechnen()
 * fills posten_ and zeigen() copies it into the boxes by name. detailsOeffnen() works from the
 * same posten_, so details belong to the figures last calculated. The form calculates once while
 * opening and again on "Aktualisieren".
 */
#include "exchange/forms/OffenePostenForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseButton.h"
#include "ui/base/Fortschritt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace st = statistics;
using L = st::OffenePostenListe;

namespace {

// One row of the table: object name of the box, label and, if the row has one, its detail list.
// Rows with std::nullopt get no "..." button.
struct Zeile {
    const char* feld;
    const char* text;
    std::optional<L> liste;
};
// The order here is the order on screen. Each name must also appear in zeigen(), which finds the
// boxes by these strings.
const Zeile kZeilen[] = {
    {"sum_ausrg", "Offene Ausgangsrechnungen", L::Ausgangsrechnungen},
    {"sum_tz", "bereits geleistete Teilzahlungen", std::nullopt},
    {"sum_ausrg2", "Offene Ausgangsrechnungen (AÜL)", L::AuelRechnungen},
    {"sum_tz2", "bereits geleistete Teilzahlungen", std::nullopt},
    {"sum_ls", "Nicht berechnete Lieferscheine", L::Lieferscheine},
    {"sum_bls", "Offene Beschichtungslieferscheine", L::Beschichtungslieferscheine},
    {"sum_eingu", "Offene Gutschriften von Lieferanten", L::GutschriftenLieferanten},
    {"sum_ausgu", "Offene Gutschriften an Kunden", L::GutschriftenKunden},
    {"sum_einrg", "Offene Eingangsrechnungen", L::Eingangsrechnungen},
    {"sum_lager", "Lagerbestand", L::Lagerbestand},
    {"sum_teilfertig", "Teilfertige Erzeugnise", L::Teilfertig},
    {"summe", "Saldo:", std::nullopt},
};

}  // namespace

// Formats from the decimal text and not through double, so no digit is lost to rounding. For
// example, 1234567.80 becomes "1.234.567,80 €".
QString betragText(const db::Decimal& betrag) {
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    const QString text = betrag.toString(2);
    const qsizetype punkt = text.indexOf(QLatin1Char('.'));
    QString ganz = text.left(punkt);
    // The sign is taken off before grouping; otherwise -123456 would be counted as seven
    // characters and get a separator right after the minus.
    const bool negativ = ganz.startsWith(QLatin1Char('-'));
    if (negativ)
        ganz.remove(0, 1);
    // Works from the right, so earlier inserts do not shift later places: "1234567" gets
    // separators at 4 and then 1. "123" starts at 0 and gets none.
    for (qsizetype i = ganz.size() - 3; i > 0; i -= 3)
        ganz.insert(i, deutsch.groupSeparator());
    return (negativ ? QStringLiteral("-") : QString()) + ganz + deutsch.decimalPoint() + text.mid(punkt + 1) + QStringLiteral(" €");
}

OffenePostenForm::OffenePostenForm(const ui::FormSetup& setup, DetailsZeigen detailsZeigen, QWidget* parent)
    : StandardForm(setup, parent), detailsZeigen_(std::move(detailsZeigen)) {
    setObjectName(QStringLiteral("stats3"));
    setWindowTitle(QStringLiteral("Übersicht der offenen Posten"));
    // Removes the close button from the title bar.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("<b>Offene Posten</b>"), this), 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("<b>Art</b>"), this), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("<b>Summe (netto)</b>"), this), 0, 2);
    int r = 1;
    for (const Zeile& z : kZeilen) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(z.feld));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(160);
        felder[box->objectName()] = box;
        raster->addWidget(new QLabel(QString::fromUtf8(z.text), this), r, 1);
        raster->addWidget(box, r, 2);
        if (z.liste) {
            // A copy for the lambda, so that each button keeps its own list after the loop has
            // moved on.
            const L liste = *z.liste;
            auto* knopf = new ui::BaseButton(QStringLiteral("..."), this);
            knopf->setObjectName(box->objectName() + QStringLiteral("_details"));
            knopf->setToolTip(QStringLiteral("Details anzeigen"));
            knopf->setFixedWidth(28);
            connect(knopf, &QPushButton::clicked, this, [this, liste] { detailsOeffnen(liste); });
            details[liste] = knopf;
            raster->addWidget(knopf, r, 3);
        }
        ++r;
    }
    aktualisieren = new ui::BaseButton(QStringLiteral("Aktualisieren"), this);
    aktualisieren->setObjectName(QStringLiteral("aktualisieren"));
    aktualisieren->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(aktualisieren, &QPushButton::clicked, this, [this] { berechnen(true); });
    hinweis = new QLabel(this);
    hinweis->setWordWrap(true);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(raster);
    haupt->addWidget(hinweis);
    haupt->addWidget(aktualisieren, 0, Qt::AlignLeft);
    // The layout dictates the window size, so the window also adapts when zeigen() shows or hides
    // the note.
    haupt->setSizeConstraint(QLayout::SetFixedSize);  // no resizable border
    // Opening calculates without the position check; the button above asks for it. The boxes must
    // exist by now, since zeigen() writes into them.
    berechnen(false);
}

// False means that the calculation itself failed. Errors in single invoices and uncorrected
// remainders are reported to the user, but the result is still true.
bool OffenePostenForm::berechnen(bool positionspruefung) {
    ui::Fortschritt fenster(this);
    fenster.setMin(1);
    fenster.setMax(5);
    fenster.setCaption(QString::fromUtf8(st::kBerechnungLaeuft));
    fenster.setVisibleForced(true);
    st::OffenePostenOptionen o;
    o.positionspruefung = positionspruefung;
    o.abschlagKumuliert = frame::appContext().options.glabschlagsrgkumuliert;
    // Locks given with the form setup take precedence over those of the process.
    o.sperren = setup().locks ? setup().locks : frame::processRecordLocks();
    o.benutzer = frame::appContext().user.nuserlogin;
    // Holds a reference to the local progress window, so the callback may only be used while this
    // function runs.
    o.fortschritt = [&fenster](int wert, const QString& text) {
        fenster.setValue(wert);
        fenster.setCaption(text);
    };
    try {
        // If this throws, posten_ is not assigned, and the form keeps showing the previous
        // figures.
        posten_ = st::offenePostenBerechnen(session(), o);
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die offenen Posten konnten nicht berechnet werden."), e.message(), frame::IconExclamation);
        return false;
    }
    zeigen();
    // Hidden before the messages below, so that it does not stand beside a dialog waiting for an
    // answer.
    fenster.setVisibleForced(false);
    if (!posten_.fehler.empty()) {
        // The errors are put into a session cursor, one row for each message with its record id,
        // because the dialog call takes only the session and not the list.
        db::Cursor& f = session().createCursor(QStringLiteral("fehler"), {{QStringLiteral("meldung"), db::FieldType::Character, 100},
                                                                         {QStringLiteral("nid"), db::FieldType::Integer}});
        for (const auto& [meldung, nid] : posten_.fehler) {
            f.append();
            f.setValue(QStringLiteral("meldung"), db::Value(meldung));
            f.setValue(QStringLiteral("nid"), db::Value(nid));
        }
        frame::fehlermeldungen(session(), QStringLiteral("Fehler bei Eingangsrechnungen"), this);
    }
    if (!posten_.nichtKorrigiert.isEmpty())
        frame::basemsgbox(QStringLiteral("Diese Restwerte wurden nicht korrigiert:\n") + posten_.nichtKorrigiert.join(QLatin1Char('\n')),
                          frame::IconExclamation, QStringLiteral("Offene Posten"));
    return true;
}

void OffenePostenForm::zeigen() {
    const st::OffenePosten& p = posten_;
    const std::pair<const char*, db::Decimal> werte[] = {
        {"sum_ausrg", p.ausrg}, {"sum_tz", p.tz},       {"sum_ausrg2", p.ausrg2}, {"sum_tz2", p.tz2},
        {"sum_ls", p.ls},       {"sum_bls", p.bls},     {"sum_eingu", p.eingu},   {"sum_ausgu", p.ausgu},
        {"sum_einrg", p.einrg}, {"sum_lager", p.lager}, {"sum_teilfertig", p.teilfertig}, {"summe", p.saldo()}};
    // The names must match those in kZeilen, as the lookup expects a box for each one.
    for (const auto& [name, wert] : werte)
        felder[QString::fromLatin1(name)]->setText(betragText(wert));
    QLineEdit* saldo = felder[QStringLiteral("summe")];
    QPalette farben = saldo->palette();
    // Only a balance below zero turns red; zero is black. Black is set explicitly so that a
    // recalculation clears an earlier red.
    farben.setColor(QPalette::Text, p.saldo().sign() < 0 ? Qt::red : Qt::black);
    saldo->setPalette(farben);
    hinweis->setText(p.hinweis);
    hinweis->setVisible(!p.hinweis.isEmpty());
}

// Prepares the chosen list in the session and hands the resulting type to the callback. Without a
// callback the list is prepared but nothing is opened.
void OffenePostenForm::detailsOeffnen(L liste) {
    const int typ = st::offenePostenDetails(session(), posten_, liste);
    if (detailsZeigen_)
        detailsZeigen_(session(), typ);
}

}  // namespace mivo::exchange::forms
