#include "purchase/lists/forms/OffeneBeschichtungForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/Programmkontext.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>

namespace mivo::purchase::forms {

OffeneBeschichtungForm::OffeneBeschichtungForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe, const QDate& heute,
                                               QWidget* parent)
    : Listendialog(setup, QString::fromUtf8(lists::kBeschichtungUeberschrift), heute, parent), ausgabe_(std::move(ausgabe)) {
    setObjectName(QStringLiteral("offenebliefer"));
    QGridLayout* raster = auswahl();
    werte = new ui::BaseCheckBox(QStringLiteral("Werte drucken"), this);
    werte->setObjectName(QStringLiteral("werte"));
    werte->setChecked(true);
    raster->addWidget(werte, raster->rowCount(), 1, 1, 2);
}

lists::BeschichtungAuswahl OffeneBeschichtungForm::auswahlWerte() const {
    lists::BeschichtungAuswahl a;
    a.datumFiltern = zeitraum().has_value();
    a.zeitraum = {von->value().toDate(), bis->value().toDate()};
    a.kunde = kundeId();
    a.werte = werte->isChecked();
    a.werk = frame::appContext().nav.akt_nwerid;
    return a;
}

void OffeneBeschichtungForm::okClick() {
    if (!eingabenPruefen())
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    try {
        if (!lists::beschichtungDrucken(session(), auswahlWerte(), druck, sales::listen::ausgabe(ausgabe_)))
            return;
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Liste der offenen Beschichtungslieferscheine konnte nicht erstellt werden."), e.message(),
                            frame::IconExclamation);
        return;
    }
    schliessen(QDialog::Accepted);
}

}  // namespace mivo::purchase::forms
