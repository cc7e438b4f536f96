#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace mivo::test {

// The shown top-level window of that class, or nullptr (a form a command opened by name).
template <class Form>
Form* offen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Deletes every top-level window of the named classes, so one case's forms do not meet the next.
template <class... Forms>
void alleSchliessen() {
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        if (w && (... || (qobject_cast<Forms*>(w.data()) != nullptr)))
            delete w.data();
}

}  // namespace mivo::test
