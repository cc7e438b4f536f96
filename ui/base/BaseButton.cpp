#include "ui/base/BaseButton.h"

namespace mivo::ui {

BaseButton::BaseButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void BaseButton::setVisibleIfDifferent(bool visible) {
    if (isVisibleTo(parentWidget()) != visible || isHidden() == visible)
        setVisible(visible);
}

}  // namespace mivo::ui
