#pragma once

#include "sales/receivables/OffeneLieferscheine.h"
#include "sales/receivables/forms/Listendialog.h"

#include <optional>

namespace mivo::ui {
class BaseCheckBox;
}

namespace mivo::sales::forms {

// The dialog `offenelieferscheine` "Druck Offene Lieferscheine": period on the delivery-note
// date, customer, "Werte drucken" (its caption in a label beside it) and "Nur Nullwerte
// ausweisen"; OK prints the positions still to invoice through the open-orders layout (to the
// opener's output values, else the preview) and closes, or says that nothing was found and
// stays open. Nothing is remembered.
class OffeneLieferscheineForm : public Listendialog {
    Q_OBJECT
public:
    static constexpr int kTyp = 14;

    OffeneLieferscheineForm(const ui::FormSetup& setup, std::optional<output::ReportArgs> ausgabe = std::nullopt,
                            const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    // The choices with the main window's plant.
    offene::LieferscheinAuswahl auswahlWerte() const;
    void okClick() override;

    ui::BaseCheckBox* werte = nullptr;
    ui::BaseCheckBox* nullwerte = nullptr;

private:
    std::optional<output::ReportArgs> ausgabe_;
};

}  // namespace mivo::sales::forms
