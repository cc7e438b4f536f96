#pragma once

#include <QTabBar>

namespace mivo::sales::forms {

// The tab bar of a page frame whose pages are chosen by the buttons above it: it is never
// shown, so it measures no captions. Measuring them, each page added would lay out every
// caption before it again.
class StummeReiterleiste : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int) const override { return {1, 1}; }
    QSize minimumTabSizeHint(int) const override { return {1, 1}; }
};

}  // namespace mivo::sales::forms
