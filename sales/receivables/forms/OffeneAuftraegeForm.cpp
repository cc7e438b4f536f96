/*
 * Builds the print dialog for open orders and runs the print on OK. The key date lives in a
 * one-row session cursor, the other choices in widgets, some of them preset from local settings
 * and written back as soon as the user changes them. On OK the inputs are checked first, then
 * auswahlWerte() gathers them into one plain selection, and offene::drucken() works from that copy
 * alone while reporting through two callbacks. The dialog closes only after a print that reported
 * success; a refusal or a database error leaves it open with the choices as they were.
 */
#include "sales/receivables/forms/OffeneAuftraegeForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Fortschritt.h"

#include <QGridLayout>
#include <memory>

namespace mivo::sales::forms {

namespace {

// The text box is bound under these two names and auswahlWerte() reads the date back under the
// same ones, so they must stay in step.
const QString kParameter = QStringLiteral("curoffeneauftraege");
const QString kStichtag = QStringLiteral("dstich");

// A remembered switch: "1" ticked, anything else not.
bool gemerkt(const char* schluessel) {
    // Compared as text: a key never stored falls back to "0" and counts as not ticked, " 1 "
    // counts as ticked after trimming, "2" or "true" does not.
    return frame::getsetting(QString::fromUtf8(schluessel), QStringLiteral("0")).toString().trimmed() == u"1";
}
void merken(const char* schluessel, int wert) { frame::savesetting(QString::fromUtf8(schluessel), QString::number(wert)); }

}  // namespace

// The status is narrowed to two kinds: 1 stays 1, while 0, 2 or -1 all become 0. A title that is
// empty or only blanks gives way to the standard heading.
OffeneAuftraegeForm::OffeneAuftraegeForm(const ui::FormSetup& setup, int nstatus, const QString& titel,
                                         std::optional<output::ReportArgs> ausgabe, const QDate& heute, QWidget* parent)
    : Listendialog(setup, titel.trimmed().isEmpty() ? QString::fromUtf8(offene::kUeberschrift) : titel.trimmed(), heute, parent),
      nstatus_(nstatus == 1 ? 1 : 0),
      heute_(heute),
      ausgabe_(std::move(ausgabe)) {
    setObjectName(QStringLiteral("offeneauftraege"));
    // The cursor needs its row and today's value before the box below is bound to it; this row,
    // not the box, is what the selection is read from.
    db::Cursor& parameter = session().createCursor(kParameter, {{kStichtag, db::FieldType::Date}});
    parameter.append();
    parameter.setValue(kStichtag, db::Value(heute));

    QGridLayout* raster = auswahl();
    // Starts after the rows the grid already has, so nothing laid out by the base dialog is
    // covered.
    int zeile = raster->rowCount();
    datumsart = new ui::BaseOptGrp(QString(), this);
    datumsart->setObjectName(QStringLiteral("datumsart"));
    datumsart->addOption(QStringLiteral("Eingangsdatum"));
    datumsart->addOption(QStringLiteral("Liefertermin"));
    bool ok = false;
    const int art = frame::getsetting(QString::fromUtf8(kSchluesselDatumsart), QStringLiteral("1")).toString().toInt(&ok);
    // A stored "2" gives 2; "3", an empty text or "abc" falls back to 1, the entry date.
    datumsart->setValue(ok && (art == 1 || art == 2) ? art : 1);
    // Saved at the moment of the change, so the choice is kept even if the dialog is then
    // cancelled.
    connect(datumsart, &ui::BaseOptGrp::userChanged, this, [this] { merken(kSchluesselDatumsart, datumsart->value()); });
    raster->addWidget(datumsart, zeile++, 1, 1, 2);

    raster->addWidget(new ui::BaseLabel(QStringLiteral("Stichtag"), this), zeile, 0);
    stichtag = new ui::BaseTextBox(this);
    stichtag->setObjectName(kStichtag);
    stichtag->lnichtdatum = true;  // a key date in the past is the point of it
    binder().bind(*stichtag, kParameter, kStichtag);
    stichtag->setMaximumWidth(110);
    raster->addWidget(stichtag, zeile++, 1, Qt::AlignLeft);

    // Takes the next grid row at each call, so the order of the calls below is the order on
    // screen. It refers to locals of the constructor and must not be kept beyond it.
    auto schalter = [&](const QString& text, const char* name, bool an) {
        auto* box = new ui::BaseCheckBox(text, this);
        box->setObjectName(QString::fromUtf8(name));
        box->setChecked(an);
        raster->addWidget(box, zeile++, 1, 1, 2);
        return box;
    };
    werte = schalter(QStringLiteral("Werte drucken"), "werte", true);
    if (frame::appContext().user.ldarfnichtpreis) {
        werte->setChecked(false);
        werte->setEnabled(false);
    }
    // The default depends on the kind of list: ticked for kind 0, unticked for kind 1.
    erledigte = schalter(QStringLiteral("erledigte Aufträge nicht prüfen"), "erledigte", nstatus_ != 1);
    nachLiefertermin = schalter(QStringLiteral("Sortierung nach Liefertermin"), "nachliefertermin", false);
    produktion = schalter(QStringLiteral("Produktionsaufträge nicht prüfen"), "produktion", true);
    rechnungsstatus = schalter(QStringLiteral("Rechnungsstatus nicht prüfen"), "rechnungsstatus", gemerkt(kSchluesselRechnungsstatus));
    nullpreise = schalter(QStringLiteral("Nur Nullpreise ausweisen"), "nullpreise", gemerkt(kSchluesselNullpreise));
    connect(rechnungsstatus, &ui::BaseCheckBox::userChanged, this,
            [this] { merken(kSchluesselRechnungsstatus, rechnungsstatus->isChecked() ? 1 : 0); });
    connect(nullpreise, &ui::BaseCheckBox::userChanged, this, [this] { merken(kSchluesselNullpreise, nullpreise->isChecked() ? 1 : 0); });

    nachDatum->setChecked(gemerkt(kSchluesselDatumFiltern));
    connect(nachDatum, &ui::BaseCheckBox::userChanged, this, [this] {
        merken(kSchluesselDatumFiltern, nachDatum->isChecked() ? 1 : 0);
        datumFiltern(nachDatum->isChecked());
    });
    // The stored tick was set before the handler was connected, so the date fields are brought
    // into line with it once by hand.
    datumFiltern(nachDatum->isChecked());
}

void OffeneAuftraegeForm::datumFiltern(bool an) {
    von->setEnabled(an);
    bis->setEnabled(an);
    datumsart->setEnabled(an);
}

offene::AuftragsAuswahl OffeneAuftraegeForm::auswahlWerte() const {
    offene::AuftragsAuswahl a;
    a.nstatus = nstatus_;
    // Without a period the filter flag and both dates keep the defaults of the selection.
    if (const std::optional<listen::Zeitraum> z = zeitraum()) {
        a.datumFiltern = true;
        a.von = z->von;
        a.bis = z->bis;
    }
    a.datumsart = datumsart->value() == 2 ? offene::Datumsart::Liefertermin : offene::Datumsart::Eingangsdatum;
    a.kunde = kundeId();
    // The cast is there because session() is called from a const method; the cursor is only read.
    a.stichtag = const_cast<OffeneAuftraegeForm*>(this)->session().cursor(kParameter)->value(kStichtag).toDate();
    // The price permission is asked again here, so a tick set from code cannot bring prices into
    // the list for a user who may not see them.
    a.werte = werte->isChecked() && !frame::appContext().user.ldarfnichtpreis;
    a.erledigteNichtPruefen = erledigte->isChecked();
    a.nachLiefertermin = nachLiefertermin->isChecked();
    a.produktionNichtPruefen = produktion->isChecked();
    a.rechnungsstatusNichtPruefen = rechnungsstatus->isChecked();
    a.nurNullpreise = nullpreise->isChecked();
    a.werk = frame::appContext().nav.akt_nwerid;
    return a;
}

void OffeneAuftraegeForm::okClick() {
    // The key date is confirmed only once the inherited checks have passed, and both come before
    // the selection is read.
    if (!eingabenPruefen() || !stichtag->confirm())
        return;
    const offene::AuftragsAuswahl a = auswahlWerte();
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    // The recompute's progress: the running count, a slash and the total.
    std::unique_ptr<ui::Fortschritt> fortschritt;
    // The callbacks hold the progress window's pointer by reference, so it is declared before them
    // and outlives the print call.
    offene::Ablauf ablauf;
    ablauf.status = [&fortschritt](const QString& text) {
        frame::setStatusText(text);
        if (fortschritt)
            fortschritt->setCaption(text);
    };
    ablauf.fortschritt = [this, &fortschritt](int n, int gesamt) {
        // The window is created at the first progress report, so a run without a recompute shows
        // none. A first call with 1 of 40 sets the maximum to 40 and shows "1/40"; later calls
        // move only the value and the count.
        if (!fortschritt) {
            fortschritt = std::make_unique<ui::Fortschritt>(this);
            fortschritt->setCaption(QStringLiteral("Neuberechnung"));
            fortschritt->setMax(gesamt);
        }
        fortschritt->setValue(n);
        fortschritt->setCaption2(QStringLiteral("%1/%2").arg(n).arg(gesamt));
    };
    try {
        if (!offene::drucken(session(), a, heute_, ablauf, druck, listen::ausgabe(ausgabe_)))
            return;  // the message said what to change
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Liste der offenen Aufträge konnte nicht erstellt werden."), e.message(),
                            frame::IconExclamation);
        return;
    }
    frame::setStatusText(QString());
    schliessen(QDialog::Accepted);
}

}  // namespace mivo::sales::forms
