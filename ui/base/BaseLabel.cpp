#include "ui/base/BaseLabel.h"

namespace mivo::ui {

BaseLabel::BaseLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setProperty("readOnlyHandled", true);
}

}  // namespace mivo::ui
