#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <functional>
#include <stdexcept>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::navigator::entries {

// A copy step that cannot go on; its German reason. The entry's transaction is rolled back.
class CopyRefused : public std::runtime_error {
public:
    explicit CopyRefused(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
    const QString& reason() const { return reason_; }

private:
    QString reason_;
};

struct CopiedRow {
    qint64 oldId = 0;
    qint64 newId = 0;
};

// Copies the live rows of `table` whose `whereField` equals `whereValue` (in key order), each
// with a new key, all fields but the key and `skip`, then `set`. `adjust` sees each source row
// and its copy before the write. Written through the session's pipeline in one commit; a
// refused commit throws CopyRefused.
std::vector<CopiedRow> copyRows(db::DataSession& session, const QString& table, const QString& whereField, const QVariant& whereValue,
                                const QSet<QString>& skip, const QVariantMap& set,
                                const std::function<void(const db::Cursor& source, db::Cursor& copy)>& adjust = {});

// Program SQL naming tables and fields known only at run time (the list's table, a checked
// dependent line): each {} takes the next name, double-quoted. Values stay bound.
QString sqlNames(QStringView format, std::initializer_list<QString> names);

// The key field of a table as the schema declares it.
QString keyFieldOf(const QString& table);
// The stamp fields of the table's prefix (derst, nerstuser, dlaen, dlaen2, nuser).
QSet<QString> stampFields(const QString& table);

// Writes `values` into the row through the pipeline; a refused write throws CopyRefused.
void updateRow(db::DataSession& session, const QString& table, qint64 id, const QVariantMap& values);

}  // namespace mivo::navigator::entries
