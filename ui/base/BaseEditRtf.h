#pragma once

#include <QTextEdit>

namespace mivo::ui {

// Rich-text box that turns an RTF text into its plain text; leaving it marks the form as
// really changed.
class BaseEditRtf : public QTextEdit {
    Q_OBJECT
public:
    explicit BaseEditRtf(QWidget* parent = nullptr) : QTextEdit(parent) {}
    // Shows the RTF and returns its plain text, each paragraph ending in a line break. A text
    // that is no readable RTF is shown and returned as it is, after a message when damaged.
    QString plainText(const QString& rtf);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace mivo::ui
