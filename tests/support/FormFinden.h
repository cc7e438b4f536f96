#pragma once
// Finding what a user sees on a form: the box bound to a field, a button by its caption, a
// shown window by its title. Road tests find their boxes this way and type into them with
// Tippen.h, so a renamed member does not change what the test does.

#include "ui/base/BoundControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>

namespace mivo::test {

// The shown, enabled control of that kind bound to `feld` (and to `alias` when given), nullptr
// when the window has none. A lookup box's own line edit is found through its parent's binding.
template <class Box = QWidget>
Box* gebunden(QWidget* fenster, const QString& feld, const QString& alias = {}) {
    for (Box* w : fenster->findChildren<Box*>()) {
        auto* b = dynamic_cast<ui::BoundControl*>(w);
        if (!b || !w->isVisibleTo(fenster) || b->fieldName().compare(feld, Qt::CaseInsensitive) != 0)
            continue;
        if (alias.isEmpty() || b->alias().compare(alias, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

// A caption as read: without its shortcut mark and extra blanks.
inline QString gelesen(QString text) { return text.remove(QLatin1Char('&')).simplified(); }

// The shown button with that caption (or tool tip, for icon buttons), nullptr when none.
inline QAbstractButton* knopf(QWidget* fenster, const QString& beschriftung) {
    for (QAbstractButton* b : fenster->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(fenster) && (gelesen(b->text()) == beschriftung || gelesen(b->toolTip()) == beschriftung))
            return b;
    return nullptr;
}

// Processes events until `bedingung` holds or `ms` passed; whether it holds.
inline bool abwarten(const std::function<bool()>& bedingung, int ms = 5000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The shown top-level window whose title contains `titel`, nullptr when none.
inline QWidget* fensterMitTitel(const QString& titel) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().contains(titel, Qt::CaseInsensitive))
            return w;
    return nullptr;
}

}  // namespace mivo::test
