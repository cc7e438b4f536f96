/*
 * Adds two switches to the shared list dialog and prints the open delivery notes on OK. The
 * inherited checks run first, then the widgets are read into a selection and handed to
 * offene::lieferscheineDrucken(), whose result decides whether the dialog closes. A database error
 * is shown as a message and leaves the dialog open.
 */
#include "sales/receivables/forms/OffeneLieferscheineForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/Programmkontext.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"

#include <QGridLayout>

namespace mivo::sales::forms {

OffeneLieferscheineForm::OffeneLieferscheineForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe,
                                                 const QDate& heute, QWidget* parent)
    : Listendialog(setup, QString::fromUtf8(offene::kLieferscheineUeberschrift), heute, parent), ausgabe_(std::move(ausgabe)) {
    setObjectName(QStringLiteral("offenelieferscheine"));
    QGridLayout* raster = auswahl();
    int zeile = raster->rowCount();
    // The box has no text of its own because its caption stands in the left column; the buddy link
    // ties the two together.
    werte = new ui::BaseCheckBox(QString(), this);
    werte->setObjectName(QStringLiteral("werte"));
    werte->setChecked(true);
    auto* werteText = new ui::BaseLabel(QStringLiteral("Werte drucken"), this);
    werteText->setBuddy(werte);
    // The row counter moves on only with the second widget, so label and box share a row.
    raster->addWidget(werteText, zeile, 0);
    raster->addWidget(werte, zeile++, 1);
    nullwerte = new ui::BaseCheckBox(QStringLiteral("Nur Nullwerte ausweisen"), this);
    nullwerte->setObjectName(QStringLiteral("nullwerte"));
    raster->addWidget(nullwerte, zeile++, 1, 1, 2);
}

offene::LieferscheinAuswahl OffeneLieferscheineForm::auswahlWerte() const {
    offene::LieferscheinAuswahl a;
    // Without a period the filter flag and both dates keep their defaults.
    if (const std::optional<listen::Zeitraum> z = zeitraum()) {
        a.datumFiltern = true;
        a.von = z->von;
        a.bis = z->bis;
    }
    a.kunde = kundeId();
    a.werte = werte->isChecked();
    a.nurNullwerte = nullwerte->isChecked();
    a.werk = frame::appContext().nav.akt_nwerid;
    return a;
}

void OffeneLieferscheineForm::okClick() {
    if (!eingabenPruefen())
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    // Only the value Gedruckt closes the dialog, so starting from Fehler keeps it open until a
    // print has been reported.
    offene::LieferscheinDruck ergebnis = offene::LieferscheinDruck::Fehler;
    try {
        ergebnis = offene::lieferscheineDrucken(session(), auswahlWerte(), druck, listen::ausgabe(ausgabe_));
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Liste der offenen Lieferscheine konnte nicht erstellt werden."), e.message(),
                            frame::IconExclamation);
        return;
    }
    // Nothing found: the dialog stays open for another choice.
    if (ergebnis == offene::LieferscheinDruck::Gedruckt)
        schliessen(QDialog::Accepted);
}

}  // namespace mivo::sales::forms
