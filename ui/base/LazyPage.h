#pragma once

#include <QWidget>

namespace mivo::ui {

// A page's content in a frame of lazily built pages: built on the page's first activation and
// kept until the form closes.
class LazyPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Every activation of the page; `erstes` on the one that built it.
    virtual void aktivieren(bool erstes) = 0;
    // The page is left for another one.
    virtual void verlassen() {}
    // The form shows its rows again (after opening, a save, a revert).
    virtual void auffrischen() {}
};

}  // namespace mivo::ui
