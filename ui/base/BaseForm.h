#pragma once

#include <QWidget>

namespace mivo::ui {

// A plain window without data session; it closes when its owner drops it.
class BaseForm : public QWidget {
    Q_OBJECT
public:
    explicit BaseForm(QWidget* parent = nullptr) : QWidget(parent, Qt::Window) {
        setWindowTitle(QStringLiteral("mivo"));
    }
    ~BaseForm() override { close(); }
};

}  // namespace mivo::ui
