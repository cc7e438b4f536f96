/*
 * Adds one check box to the shared list dialog and turns the dialog's inputs into the selection
 * that is printed. OK checks the inputs first and leaves the dialog open when that fails;
 * otherwise it fills a print context, prints and closes with Accepted.
 */
#include "sales/receivables/forms/ZahlungseingangForm.h"

#include "frame/core/AppContext.h"
#include "output/Programmkontext.h"
#include "ui/base/BaseCheckBox.h"

#include <QGridLayout>

namespace mivo::sales::forms {

ZahlungseingangForm::ZahlungseingangForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe,
                                         const QDate& heute, QWidget* parent)
    : Listendialog(setup, QString::fromUtf8(kUeberschrift), heute, parent), ausgabe_(std::move(ausgabe)) {
    setObjectName(QStringLiteral("zahlungseingang"));
    nurUnberechtigt = new ui::BaseCheckBox(QStringLiteral("nur unberechtigte Abzüge drucken"), this);
    nurUnberechtigt->setObjectName(QStringLiteral("nurunberechtigt"));
    // Using rowCount() as the row puts the box below what the base dialog has already laid out,
    // across columns 1 and 2.
    auswahl()->addWidget(nurUnberechtigt, auswahl()->rowCount(), 1, 1, 2);
}

zahlungseingang::Auswahl ZahlungseingangForm::auswahlWerte() const {
    return {zeitraum(), kundeId(), nurUnberechtigt->isChecked(), frame::appContext().nav.akt_nwerid};
}

void ZahlungseingangForm::okClick() {
    if (!eingabenPruefen())
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    zahlungseingang::drucken(session(), auswahlWerte(), druck, listen::ausgabe(ausgabe_));
    schliessen(QDialog::Accepted);
}

}  // namespace mivo::sales::forms
