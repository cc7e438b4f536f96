#pragma once

#include "ui/base/ButtonSet.h"
#include "ui/base/StandardForm2.h"

namespace mivo::ui {

// Entry form that pages through the rows of its main cursor with a button set. Edits are
// allowed in edit or add mode only; "Speichern" saves and "Verwerfen" reverts.
class StandardForm3 : public StandardForm2 {
    Q_OBJECT
public:
    explicit StandardForm3(const FormSetup& setup, QWidget* parent = nullptr);

    ButtonSet* buttonset() const { return buttons_; }
    // Runs an action as its button would. False when it did nothing (edge of the list,
    // pending edits kept, refused).
    bool runAction(ButtonSet::Action action);

    static const QString kDeleteQuestion;

signals:
    void findRequested();
    void printRequested();

protected:
    // After every move (and after add, save, revert, delete).
    virtual void navrefresh();
    // Browsing shows the record read-only until edit or add mode.
    void showEvent(QShowEvent* event) override;

private:
    bool move(ButtonSet::Action action);
    void setEditing(bool on);

    ButtonSet* buttons_ = nullptr;
};

}  // namespace mivo::ui
