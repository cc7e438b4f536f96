#pragma once

#include <QWidget>

namespace mivo::masters {

// A part made after the parts around it (it is built when first needed) is put where it stands
// on the page in the tab order too, instead of after everything made before it: its widgets that
// take the focus follow, in the order they were made, the last one that takes the focus before
// `danach`, the part made after it on the page.
inline void fokusVor(QWidget& teil, QWidget& danach) {
    QWidget* vor = danach.previousInFocusChain();
    while (vor != &danach && vor->focusPolicy() == Qt::NoFocus)
        vor = vor->previousInFocusChain();
    if (vor == &danach)
        return;
    for (QWidget* w : teil.findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || w->focusProxy())
            continue;
        QWidget::setTabOrder(vor, w);
        vor = w;
    }
}

}  // namespace mivo::masters
