/*
 * Keeps a multi-line text box and its bound field in step. Text typed by the user sets a flag, and
 * leaving the box writes it; a refresh from the cursor sets the text under a second flag, so that
 * textChanged does not take it for an edit.
 */
#include "ui/base/BaseEdit.h"

#include "ui/base/ChangedReally.h"

namespace mivo::ui {

BaseEdit::BaseEdit(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing_)
            userEdited_ = true;
    });
}

bool BaseEdit::confirm() {
    if (!userEdited_ || isReadOnly())
        return false;
    userEdited_ = false;
    const db::FieldMeta* f = fieldMeta();
    const db::Value v = f && f->type == db::FieldType::Memo ? db::Value::memo(toPlainText()) : db::Value(toPlainText());
    // An unbound box has no field to write, yet its edit is still reported as a change.
    if (!writeBoundValue(v) && isBound())
        return false;
    markChangedReally(this);
    emit userChanged();
    return true;
}

void BaseEdit::focusOutEvent(QFocusEvent* event) {
    if (!window()->isHidden())  // a closing window writes nothing: its session may be gone
        confirm();
    QPlainTextEdit::focusOutEvent(event);
}

void BaseEdit::refreshFromCursor() {
    refreshing_ = true;
    setPlainText(boundValue().toString());
    refreshing_ = false;
    userEdited_ = false;
}

}  // namespace mivo::ui
