#pragma once

#include "ui/base/StandardForm.h"

namespace mivo::ui {
class BaseButton;
class BaseList;
}  // namespace mivo::ui

namespace mivo::articles::bom {

// The sort dialog `sortieren`: the lines of the opening page's list `curstueckliste` in a list
// whose rows are dragged into a new order; OK asks and renumbers them in the page's buffer
// `stueckliste` (positions "001", sort numbers 1..n) and commits the buffer. Works in the
// caller's session (FormSetup::sharedSession), takes no lock; cancel closes at once.
class Sortieren : public ui::StandardForm {
    Q_OBJECT
public:
    explicit Sortieren(const ui::FormSetup& setup, QWidget* parent = nullptr);

    // The keys of the list's rows in their present order.
    std::vector<qint64> reihenfolge() const;
    bool okClick();
    void cancelClick();

    ui::BaseList* liste = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;
};

}  // namespace mivo::articles::bom
