#pragma once

#include "ui/base/StandardForm.h"

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::weekplan::forms {

class Zeitenliste;

// The time estimate `schaetzzeit` of an order: the expected minutes per work step for the whole
// order (no set-up time); OK spreads them over the positions. Refused while a position has a
// calculation with target times ("Schätzung nicht möglich").
class SchaetzzeitDialog : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 11;
    SchaetzzeitDialog(const ui::FormSetup& setup, qint64 aufid, QWidget* parent = nullptr);
    bool geoeffnet() const { return liste != nullptr; }
    bool okClick();

    Zeitenliste* liste = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    qint64 aufid_ = 0;
};

}  // namespace mivo::production::weekplan::forms
