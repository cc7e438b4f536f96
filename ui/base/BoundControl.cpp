#include "ui/base/BoundControl.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"

namespace mivo::ui {

void BoundControl::bind(db::DataSession* session, const QString& alias, const QString& field) {
    session_ = session;
    alias_ = alias;
    field_ = field;
}

bool BoundControl::isBound() const {
    return session_ && !alias_.isEmpty() && !field_.isEmpty();
}

db::Cursor* BoundControl::cursor() const {
    return isBound() ? session_->cursor(alias_) : nullptr;
}

const db::FieldMeta* BoundControl::fieldMeta() const {
    db::Cursor* c = cursor();
    if (!c)
        return nullptr;
    const int i = c->fieldIndex(field_);
    return i >= 0 ? &c->fields()[std::size_t(i)] : nullptr;
}

db::Value BoundControl::boundValue() const {
    db::Cursor* c = cursor();
    const db::FieldMeta* f = fieldMeta();
    if (!c || !f)
        return {};
    if (c->eof() || c->bof())
        return db::Value::empty(f->type);
    return c->value(field_);
}

bool BoundControl::writeBoundValue(const db::Value& value) {
    db::Cursor* c = cursor();
    if (!c || !fieldMeta() || c->eof() || c->bof())
        return false;
    try {
        const db::Value conformed = db::conformToField(*fieldMeta(), value);
        if (c->value(field_) == conformed && c->value(field_).type() == conformed.type())
            return false;
        c->setValue(field_, conformed);
        return true;
    } catch (const db::DbError& e) {
        // A value the field cannot hold (too large a number): the field keeps its value.
        frame::basemsgbox(e.message(), frame::IconExclamation);
        return false;
    }
}

}  // namespace mivo::ui
