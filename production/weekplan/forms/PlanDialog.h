#pragma once

#include "production/weekplan/Einplanen.h"
#include "ui/base/StandardForm.h"

#include <functional>

class QLineEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::weekplan::forms {

class Gruppenwahl;

// The dialog `plan`: week "KW/Jahr", year after "/", production group "Gruppe"; OK plans the
// ticked rows of the planning list (read through `markiert` at OK) into them.
class PlanDialog : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 40;
    using Markierte = std::function<std::vector<MarkiertePosition>()>;
    PlanDialog(const ui::FormSetup& setup, const PlanVorgabe& vorgabe, Markierte markiert, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // OK; false keeps the dialog open (bad input, No to the missing group).
    bool okClick();
    const PlanErgebnis& ergebnis() const { return ergebnis_; }

    QLineEdit* woche = nullptr;
    QLineEdit* jahr = nullptr;
    Gruppenwahl* gruppe = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    Markierte markiert_;
    PlanErgebnis ergebnis_;
};

}  // namespace mivo::production::weekplan::forms
