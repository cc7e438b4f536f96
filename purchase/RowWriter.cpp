/*
 * Writes single table rows for callers that have field and value pairs instead of a form: inserts
 * go through a session cursor, updates straight through the session.
 */
#include "purchase/RowWriter.h"

#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"

#include <QVariantMap>

namespace mivo::purchase {

qint64 insertRow(db::DataSession& session, const char* table, const FieldValues& values,
                 const db::CommitOptions& options) {
    const QString name = QString::fromLatin1(table);
    const QString alias = QStringLiteral("stock_new_") + name;
    // One cursor per table is kept under this alias and reused, so later inserts append to it
    // instead of opening the table again.
    db::Cursor* c = session.cursor(alias);
    if (!c)
        c = &session.openTable(name, alias, db::OpenSpec::none());
    const qint64 id = c->append();
    for (const auto& [field, value] : values)
        c->setValue(QString::fromLatin1(field), value);
    // Commits just the appended row. A refusal becomes an exception, so a returned id belongs to a
    // row whose commit succeeded; conflict text takes precedence over the plain error.
    const db::CommitResult r = session.commit(*c, db::CommitScope::CurrentRow, options);
    if (!r.ok)
        throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
    return id;
}

bool updateRow(db::DataSession& session, const char* table, const char* keyField, qint64 id,
               const FieldValues& values) {
    // Nothing to write counts as success, without checking that the row exists.
    if (values.empty())
        return true;
    QVariantMap map;
    // Decimals travel as text, which keeps their digits exact instead of passing through a double.
    for (const auto& [field, value] : values)
        map.insert(QString::fromLatin1(field), value.type() == db::FieldType::Numeric
                                                   ? QVariant(value.toDecimal().toString())
                                                   : value.toVariant());
    return session.updateWhere(QString::fromLatin1(table), map, db::sqlText(u"{} = ?", keyField), {id}) > 0;
}

}  // namespace mivo::purchase
