#pragma once

#include "sales/documents/forms/BelegPanels.h"

#include <array>

namespace mivo::ui {
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::panels::forms {

// The page "Vertreter" of the sales document form: five slots, each a representative picked
// from the representatives' addresses, a commission percent and the date it was settled. It
// computes nothing; edits stay in the form's buffer.
class VertreterPanel : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    VertreterPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    struct Zeile {
        ui::BaseComboText* vertreter = nullptr;
        ui::BaseTextBox* provision = nullptr;
        ui::BaseTextBox* gezahlt = nullptr;
    };
    const std::array<Zeile, 5>& zeilen() const { return zeilen_; }

private:
    sales::forms::BelegSeitenKontext& kontext_;
    std::array<Zeile, 5> zeilen_{};
};

}  // namespace mivo::sales::panels::forms
