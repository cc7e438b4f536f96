#pragma once

#include "ui/base/BoundControl.h"

#include <QTextEdit>

namespace mivo::ui {

// Editor over a memo holding RTF. It writes the RTF, and the HTML and plain copies when
// their fields are named, into the current row whenever the user changes the text.
class RichTextEdit : public QTextEdit, public BoundControl {
    Q_OBJECT
public:
    explicit RichTextEdit(QWidget* parent = nullptr);

    // Fields of the bound cursor receiving the copies; empty = no copy.
    QString controlSourceHtml;
    QString controlSourcePlain;

    // Shows a stored text: RTF formatted, anything else as plain text. A damaged RTF is shown
    // unformatted after a message; it is written back only when the user edits it.
    void setRtf(const QString& text);
    QString rtf() const;
    // Writes text and copies into the current row; true when a field changed.
    bool onChangeText();
    // Editor commands from code: "fontsize", "fontname", "bold", "italic", "underline".
    bool command(const QString& name, const QVariant& value);

    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override { setReadOnly(readOnly); }

signals:
    void userChanged();

private:
    bool writeCopy(const QString& field, const QString& text);
    bool refreshing_ = false;
};

}  // namespace mivo::ui
