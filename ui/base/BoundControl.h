#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::ui {

// A control showing one field of a cursor's current row. The cursor is looked up by alias on
// every access, so a control outlives reopened cursors safely.
class BoundControl {
public:
    virtual ~BoundControl() = default;

    void bind(db::DataSession* session, const QString& alias, const QString& field);
    bool isBound() const;
    db::Cursor* cursor() const;
    const QString& alias() const { return alias_; }
    db::DataSession* boundSession() const { return session_; }
    const QString& fieldName() const { return field_; }
    // The bound field's layout, null when unbound.
    const db::FieldMeta* fieldMeta() const;

    // Shows the field of the current row.
    virtual void refreshFromCursor() = 0;
    // Read-only forms: boxes read-only, check boxes and choices disabled.
    virtual void applyReadOnly(bool readOnly) = 0;

    // A control set `lAlwaysEnabled` stays usable in read-only forms.
    bool alwaysEnabled = false;

protected:
    // The field of the current row; the empty value when unbound or without row.
    db::Value boundValue() const;
    // Writes the value into the current row when it differs. True when written.
    bool writeBoundValue(const db::Value& value);

private:
    db::DataSession* session_ = nullptr;
    QString alias_;
    QString field_;
};

}  // namespace mivo::ui
