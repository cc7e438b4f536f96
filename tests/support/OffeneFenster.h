#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace mivo::test {

// The shown top-level window of that class, or nullptr (a form a command opened by name).
template <class Form>
Form* offen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Runs `ausloesen`, which shows a modal form of that class, and hands the form to `pruefen` once
// it is open; a form `pruefen` left open is closed as cancelled. False when no such form showed.
template <class Form>
bool modalGesehen(const std::function<void()>& ausloesen, const std::function<void(Form&)>& pruefen) {
    bool gesehen = false;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (Form* f = offen<Form>(); f && !gesehen) {
            gesehen = true;
            pruefen(*f);
            if (f->isVisible())
                f->done(QDialog::Rejected);
        }
    });
    uhr.start();
    ausloesen();
    uhr.stop();
    return gesehen;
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
