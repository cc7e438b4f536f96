#pragma once

#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::production::forms {

class Werkerbaum;

// The weekly dialog `kapaman(group, week, year)`: the workers of a capacity group for one
// calendar week. Each tick is stored at once; OK and cancel only close.
class KapamanDialog : public ui::StandardForm2 {
    Q_OBJECT
public:
    KapamanDialog(const ui::FormSetup& setup, qint64 kgrid, int kw, int jahr, QWidget* parent = nullptr);
    // False when the group does not exist (logged) or the week is none: the dialog must not show.
    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* gruppe = nullptr;
    ui::BaseTextBox* woche = nullptr;
    Werkerbaum* werker = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::production::forms
