#pragma once

#include <QScrollBar>

namespace mivo::ui {

// Scroll bar of the forms (horizontal by default).
class BaseScrollbar : public QScrollBar {
    Q_OBJECT
public:
    explicit BaseScrollbar(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr)
        : QScrollBar(orientation, parent) {}
};

}  // namespace mivo::ui
