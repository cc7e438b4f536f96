#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace mivo::test {

// Acts on the next modal dialog as soon as it is open (the call that opens it blocks in exec).
inline void whenModalOpens(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

inline void click(QWidget* dialog, const char* buttonName) {
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(buttonName));
    if (button)
        button->click();
}

}  // namespace mivo::test
