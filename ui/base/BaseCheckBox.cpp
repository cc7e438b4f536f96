#include "ui/base/BaseCheckBox.h"

#include "ui/base/ChangedReally.h"

namespace mivo::ui {

BaseCheckBox::BaseCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    // clicked is only emitted for the user's own toggles, never for setChecked().
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        const db::FieldMeta* f = fieldMeta();
        if (f)
            writeBoundValue(f->type == db::FieldType::Logical ? db::Value(on) : db::Value(on ? 1 : 0));
        markChangedReally(this);
        emit userChanged();
    });
}

void BaseCheckBox::refreshFromCursor() {
    const db::Value v = boundValue();
    setChecked(v.type() == db::FieldType::Logical ? v.toBool() : v.toInt() != 0);
}

}  // namespace mivo::ui
