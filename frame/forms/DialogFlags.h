#pragma once

#include <QDialogButtonBox>
#include <QPushButton>
#include <QWidget>

namespace mivo::frame {

// A dialog window with a title but no close box; the user answers with one of its buttons.
inline void removeCloseBox(QWidget* window, bool stayOnTop = false) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    window->setWindowFlags(flags);
}

// A push button with a German text and an object name tests and callers can find it by.
inline QPushButton* addButton(QDialogButtonBox* box, const QString& text, const char* name,
                              QDialogButtonBox::ButtonRole role) {
    QPushButton* button = box->addButton(text, role);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace mivo::frame
