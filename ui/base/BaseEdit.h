#pragma once

#include "ui/base/BoundControl.h"

#include <QPlainTextEdit>

namespace mivo::ui {

// Multi-line box over a memo (or character) field; written when the user leaves it.
class BaseEdit : public QPlainTextEdit, public BoundControl {
    Q_OBJECT
public:
    explicit BaseEdit(QWidget* parent = nullptr);
    bool nortf = true;  // plain text only
    // Writes the text into the field; true when it differed.
    bool confirm();
    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override { setReadOnly(readOnly); }
signals:
    void userChanged();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool userEdited_ = false;
    bool refreshing_ = false;
};

}  // namespace mivo::ui
