#pragma once

#include <QLabel>

namespace mivo::ui {

struct Textmasse;

// Plain label of forms and of the main window. A label has nothing to edit, so a read-only
// form leaves it as it is: its text stays readable instead of greyed out. A plain label (no
// rich text, no wrapping) takes its sizes from the first one measured with the same text and
// look (Textmasse).
class BaseLabel : public QLabel {
    Q_OBJECT
public:
    explicit BaseLabel(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    Textmasse masse() const;
    // Plain text that Qt measures by its metrics alone (no rich text, picture, wrapping,
    // selection or mnemonic).
    bool nurText() const;
};

// The main window's label is the same plain label.
using BaseLabel2 = BaseLabel;

}  // namespace mivo::ui
