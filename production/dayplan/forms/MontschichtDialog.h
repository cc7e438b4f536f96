#pragma once

#include "ui/base/StandardForm.h"

class QCheckBox;
class QDateEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::forms {
class Werkerbaum;
}

namespace mivo::production::dayplan::forms {

// The dialog `montschicht`: ticked workers get an assembly or shift row for the date.
class MontschichtDialog : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 41;
    explicit MontschichtDialog(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    bool okClick();

    QDateEdit* datum = nullptr;
    production::forms::Werkerbaum* werker = nullptr;
    QCheckBox *montage = nullptr, *schichtdienst = nullptr;
    ui::BaseButton *ok = nullptr, *abbrechen = nullptr;
};

}  // namespace mivo::production::dayplan::forms
