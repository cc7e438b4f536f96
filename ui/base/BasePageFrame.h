#pragma once

#include <QSet>
#include <QTabWidget>
#include <functional>

namespace mivo::ui {

class RowTabBar;

// Page frame: the first activation of each page is a signal of its own, for pages that fill
// themselves when first shown. The active tab is coloured (by the program's style).
class BasePageFrame : public QTabWidget {
    Q_OBJECT
public:
    explicit BasePageFrame(QWidget* parent = nullptr);
    // Forgets which pages were shown, so that the next activation counts as the first again.
    void reinit();
    bool wasShown(int page) const { return shown_.contains(page); }
    // Tabs in as many rows as the width needs, each caption in full; before the first tab is
    // added. Without a bar a plain RowTabBar is used.
    void setTabBarInRows(RowTabBar* bar = nullptr);
    // Runs `hinzufuegen`, which adds the frame's pages (before any other), measuring the tabs
    // once at the end instead of after every page.
    void seitenSammeln(const std::function<void()>& hinzufuegen);
signals:
    void pageFirstShown(int page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activated(int page);
    QSet<int> shown_;
};

}  // namespace mivo::ui
