#pragma once

#include <QWidget>

namespace mivo::ui {

// Whether the widget's window is being hidden right now (closed or destroyed while shown): the
// focus leaves its boxes then, but nothing of the form may run any more.
inline bool windowGoingAway(const QWidget& widget) {
    const QWidget* window = widget.window();
    return window->isHidden() && window->testAttribute(Qt::WA_WState_Visible);
}

}  // namespace mivo::ui
