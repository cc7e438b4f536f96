#pragma once

#include "sales/receivables/Zahlungseingang.h"
#include "sales/receivables/forms/Listendialog.h"

#include <optional>

namespace mivo::sales::forms {

// The dialog `zahlungseingang` "Druck Zahlungseingang": period on the payment date, customer
// and "nur unberechtigte Abzüge drucken"; OK prints the payments with the documents they paid
// (to the opener's output values, else the preview) and closes. Nothing is remembered.
class ZahlungseingangForm : public Listendialog {
    Q_OBJECT
public:
    static constexpr int kTyp = zahlungseingang::kTypZahlung;
    static inline const char* const kUeberschrift = "Druck Zahlungseingang";

    ZahlungseingangForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe = std::nullopt,
                        const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    // The choices with the main window's plant.
    zahlungseingang::Auswahl auswahlWerte() const;
    void okClick() override;

    ui::BaseCheckBox* nurUnberechtigt = nullptr;

private:
    std::optional<output::ReportArgs> ausgabe_;
};

}  // namespace mivo::sales::forms
