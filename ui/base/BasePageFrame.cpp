#include "ui/base/BasePageFrame.h"

#include "ui/base/RowTabBar.h"

#include <QApplication>
#include <QTabBar>

namespace mivo::ui {

BasePageFrame::BasePageFrame(QWidget* parent) : QTabWidget(parent) {
    setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: #cfe3ff; }"));
    connect(this, &QTabWidget::currentChanged, this, [this](int page) {
        if (isVisible())
            activated(page);
    });
    // A tab takes no focus from a click, so the box being typed in would keep its entry unconfirmed
    // while the new page shows the record again and the entry would be lost: it is left first.
    connect(this, &QTabWidget::tabBarClicked, this, [this](int page) {
        QWidget* typing = QApplication::focusWidget();
        if (page != currentIndex() && typing && typing != tabBar() && typing->window() == window())
            tabBar()->setFocus(Qt::MouseFocusReason);
    });
}

void BasePageFrame::setTabBarInRows(RowTabBar* bar) { setTabBar(bar ? bar : new RowTabBar(this)); }

void BasePageFrame::reinit() {
    shown_.clear();
    if (isVisible())
        activated(currentIndex());
}

void BasePageFrame::showEvent(QShowEvent* event) {
    QTabWidget::showEvent(event);
    activated(currentIndex());
}

void BasePageFrame::activated(int page) {
    if (page < 0 || shown_.contains(page))
        return;
    shown_.insert(page);
    emit pageFirstShown(page);
}

}  // namespace mivo::ui
