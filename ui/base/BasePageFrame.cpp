#include "ui/base/BasePageFrame.h"

#include "ui/base/ProgramStyle.h"
#include "ui/base/RowTabBar.h"

#include <QApplication>
#include <QTabBar>

namespace mivo::ui {

namespace {

// The bars are marked for the program's style, the frame's and those of tab widgets on its pages;
// a bar with a style sheet of its own keeps the look the sheet gives it.
void faerben(QTabBar* bar) {
    if (bar && bar->styleSheet().isEmpty())
        markSelection(*bar);
}

}  // namespace

BasePageFrame::BasePageFrame(QWidget* parent) : QTabWidget(parent) {
    faerben(tabBar());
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

void BasePageFrame::setTabBarInRows(RowTabBar* bar) {
    setTabBar(bar ? bar : new RowTabBar(this));
    faerben(tabBar());
}

void BasePageFrame::seitenSammeln(const std::function<void()>& hinzufuegen) {
    auto* reiter = qobject_cast<SammelReiter*>(tabBar());
    if (!reiter && count() == 0) {
        // The plain bar, swapped while no tab stands for one that looks and acts the same.
        reiter = new SammelReiter(this);
        reiter->setObjectName(tabBar()->objectName());
        reiter->setDrawBase(tabBar()->drawBase());
        setTabBar(reiter);
        faerben(tabBar());
    }
    if (reiter)
        reiter->sammeln(true);
    hinzufuegen();
    if (reiter)
        reiter->sammeln(false);
}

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
    // The page's parts stand now (a page filled when first shown included).
    if (QWidget* seite = widget(page))
        for (QTabBar* bar : seite->findChildren<QTabBar*>())
            faerben(bar);
}

}  // namespace mivo::ui
