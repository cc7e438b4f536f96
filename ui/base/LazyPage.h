#pragma once

#include <QVBoxLayout>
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

protected:
    // The page's layout without margins, for a page that holds one grid, editor or panel.
    QVBoxLayout* flach() {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        return l;
    }
};

}  // namespace mivo::ui
