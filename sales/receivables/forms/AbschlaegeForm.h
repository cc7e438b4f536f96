#pragma once

#include "ui/base/StandardForm2.h"

#include <array>

namespace mivo::ui {
class BaseCheckBox;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The dialog `abschlaege(document)`: the six down-payment slots of an order (percentage, due
// date, invoiced), edited directly on the document; OK saves, Cancel reverts.
class AbschlaegeForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 11;

    // A document that is not found is told ("Nicht gefunden") and the dialog must not be shown.
    AbschlaegeForm(const ui::FormSetup& setup, qint64 aufid, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseLabel* kopf = nullptr;
    std::array<ui::BaseTextBox*, 6> prozent{};
    std::array<ui::BaseTextBox*, 6> termin{};
    std::array<ui::BaseCheckBox*, 6> berechnet{};

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::forms
