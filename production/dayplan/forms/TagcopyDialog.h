#pragma once

#include "production/dayplan/Tagcopy.h"
#include "ui/base/StandardForm.h"

#include <functional>

class QDateEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::dayplan::forms {

// The dialog `tagcopy`: heading "Tagesplan kopieren" or "Tagesplan verschieben", the date
// "nach Datum" (tomorrow; its lowest value reads empty), OK copies or moves the ticked rows of
// the day-plan list (read through `markiert` at OK).
class TagcopyDialog : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 41;
    using Markierte = std::function<std::vector<MarkierterTagplan>()>;
    TagcopyDialog(const ui::FormSetup& setup, bool verschieben, Markierte markiert, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    QDate datum() const;  // invalid while the box reads empty
    // OK; false keeps the dialog open (no date, nothing found, a failed save).
    bool okClick();
    const TagcopyErgebnis& ergebnis() const { return ergebnis_; }

    QDateEdit* nachDatum = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    bool verschieben_;
    Markierte markiert_;
    TagcopyErgebnis ergebnis_;
};

}  // namespace mivo::production::dayplan::forms
