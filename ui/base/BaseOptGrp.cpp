/*
 * Keeps radio buttons and a bound number in step through the ids of a button group. A click writes
 * the id to the field, while setValue() only checks a button: setChecked() does not raise
 * idClicked, so a refresh neither writes back nor marks a change.
 */
#include "ui/base/BaseOptGrp.h"

#include "ui/base/ChangedReally.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::ui {

BaseOptGrp::BaseOptGrp(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setProperty("readOnlyHandled", true);
    new QVBoxLayout(this);
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
        writeBoundValue(db::Value(id));
        markChangedReally(this);
        emit userChanged();
    });
}

QRadioButton* BaseOptGrp::addOption(const QString& text) {
    auto* b = new QRadioButton(text, this);
    b->setProperty("readOnlyHandled", true);
    // The count is taken before the button joins, so the first gets 1 and the third 3.
    group_.addButton(b, int(group_.buttons().size()) + 1);
    layout()->addWidget(b);
    return b;
}

void BaseOptGrp::setValue(int option) {
    if (QAbstractButton* b = group_.button(option)) {
        b->setChecked(true);
    } else if (QAbstractButton* c = group_.checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for a moment when no button has the number, as with 0.
        group_.setExclusive(false);
        c->setChecked(false);
        group_.setExclusive(true);
    }
}

void BaseOptGrp::refreshFromCursor() {
    if (isBound())
        setValue(int(boundValue().toInt()));
}

void BaseOptGrp::applyReadOnly(bool readOnly) {
    for (QAbstractButton* b : group_.buttons())
        b->setEnabled(!readOnly);
}

}  // namespace mivo::ui
