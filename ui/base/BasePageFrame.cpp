#include "ui/base/BasePageFrame.h"

#include "ui/base/RowTabBar.h"

namespace mivo::ui {

BasePageFrame::BasePageFrame(QWidget* parent) : QTabWidget(parent) {
    setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: #cfe3ff; }"));
    connect(this, &QTabWidget::currentChanged, this, [this](int page) {
        if (isVisible())
            activated(page);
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
