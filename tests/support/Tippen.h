#pragma once
// Typing as a user types: the box's window shown and active, the box focused, its text
// selected and overtyped key by key, then left with Tab. What the form does on leaving
// (the box's own check and write, then its editingFinished handlers) runs as in the program.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

namespace mivo::test {

// Shows the box's window (offscreen) and gives it the focus; false when it takes none
// (hidden, disabled).
inline bool fokussieren(QWidget* box) {
    QWidget* fenster = box->window();
    if (!fenster->isVisible())
        fenster->show();
    fenster->activateWindow();
    QApplication::setActiveWindow(fenster);
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return box->hasFocus();
}

// The keys of a text, umlauts included (QTest's own keyClicks takes ASCII only).
inline void tasten(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(box, char(c.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Focuses the box and overtypes all of its text.
inline void ueberschreiben(QWidget* box, const QString& text) {
    fokussieren(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        tasten(box, text);
}

// Overtypes the box's text and leaves it with `verlassen` (Tab by default; Return confirms
// without leaving).
inline void tippen(QLineEdit* box, const QString& text, Qt::Key verlassen = Qt::Key_Tab) {
    ueberschreiben(box, text);
    // While a suggestion list is open the keyboard belongs to it, as on a real keyboard.
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : box, verlassen);
    QApplication::processEvents();
}

// A text area: Tab writes a tab there, so it is left as a click elsewhere leaves it.
inline void tippen(QPlainTextEdit* box, const QString& text) {
    ueberschreiben(box, text);
    box->clearFocus();
    QApplication::processEvents();
}

}  // namespace mivo::test
