#pragma once

#include <QLabel>

namespace mivo::ui {

// Plain label of forms and of the main window. A label has nothing to edit, so a read-only
// form leaves it as it is: its text stays readable instead of greyed out.
class BaseLabel : public QLabel {
    Q_OBJECT
public:
    explicit BaseLabel(const QString& text = {}, QWidget* parent = nullptr);
};

// The main window's label is the same plain label.
using BaseLabel2 = BaseLabel;

}  // namespace mivo::ui
