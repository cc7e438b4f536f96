#pragma once

#include "ui/base/RichTextEdit.h"

#include <QWidget>
#include <functional>

class QToolButton;
class QFontComboBox;

namespace mivo::ui {

// Rich-text box bound to a memo holding RTF, with buttons for bold, italic, underline, font
// and colour above the text.
class BaseEditRtf2 : public QWidget {
    Q_OBJECT
public:
    explicit BaseEditRtf2(QWidget* parent = nullptr);

    RichTextEdit* const edit;
    QToolButton* const cmdBold;
    QToolButton* const cmdItalic;
    QToolButton* const cmdUnderline;
    QFontComboBox* const cboFont;
    QToolButton* const cmdColor;
    // The colour chooser (the colour dialog unless a test replaces it); invalid = cancelled.
    std::function<QColor(const QColor&)> chooseColor;

private:
    void mirror();
};

}  // namespace mivo::ui
