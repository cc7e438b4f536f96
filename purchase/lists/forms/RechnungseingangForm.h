#pragma once

#include "purchase/lists/Rechnungseingang.h"
#include "sales/receivables/forms/Listendialog.h"

#include <optional>

namespace mivo::ui {
class BaseCheckBox;
class BaseOptGrp;
}  // namespace mivo::ui

namespace mivo::purchase::forms {

// The dialog `rechnungseingang` "Druck Rechnungseingang": period on the invoice date, supplier,
// "Filtern nach" the payment state, "Sortierung" and "Rechnungsbemerkungen drucken"; OK prints
// the incoming invoices and credit notes of the main window's folder (its cost centre's share,
// its business unit and text) to the opener's output values, else the preview, and closes.
class RechnungseingangForm : public sales::forms::Listendialog {
    Q_OBJECT
public:
    static constexpr int kTyp = 32;

    RechnungseingangForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe = std::nullopt,
                         const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    // The choices with the main window's folder.
    lists::RechnungseingangAuswahl auswahlWerte() const;
    void okClick() override;

    ui::BaseOptGrp* zahlung = nullptr;
    ui::BaseOptGrp* sortierung = nullptr;
    ui::BaseCheckBox* bemerkungen = nullptr;

private:
    std::optional<output::ReportArgs> ausgabe_;
};

}  // namespace mivo::purchase::forms
