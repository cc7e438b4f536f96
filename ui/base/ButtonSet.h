#pragma once

#include <QWidget>

namespace mivo::ui {

class BaseButton;

// The record navigation bar: first, previous, next, last, find, print, add/save,
// edit/revert, delete, exit. In add mode the add button saves; in edit mode the edit button
// reverts.
class ButtonSet : public QWidget {
    Q_OBJECT
public:
    enum Action { First, Previous, Next, Last, Find, Print, Add, Edit, Delete, Exit };

    explicit ButtonSet(QWidget* parent = nullptr);
    BaseButton* button(Action action) const { return buttons_[action]; }

    bool addmode() const { return addmode_; }
    bool editmode() const { return editmode_; }
    void setAddMode(bool on);
    void setEditMode(bool on);
    // Sets enabled and visible of every button at once.
    void setallprop(bool enabled, bool visible = true);

signals:
    void triggered(int action);

private:
    BaseButton* buttons_[10] = {};
    bool addmode_ = false;
    bool editmode_ = false;
};

}  // namespace mivo::ui
