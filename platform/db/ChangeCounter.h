#pragma once

#include <QString>
#include <vector>

namespace mivo::db {

class Database;

// The tenant's change counter for lists that refresh only what changed. Every insert, update
// (soft delete and restore included) and delete of a watched table notes the entry it touches
// in `sys_listchange` (one row per table, entry and entry type) with a mark, written by
// triggers, so that no write path can skip it. Marks follow commit order where it matters:
// on SQLite a counter inside the serialised write transaction; on PostgreSQL the writer's
// transaction id, read against the oldest transaction still running when the bound was
// taken, so that a transaction committing late is never missed (a few entries may be read
// twice, which is harmless).
class ChangeCounter {
public:
    // Installs the change table and the triggers of `table` once (idempotent). `entryField`
    // names the entry a row belongs to (its key, or e.g. the document of a position);
    // `typeField`, when given, the entry type noted with it (folder links). An update notes
    // the entry before and after the change.
    static void watch(Database& db, const QString& table, const QString& entryField, const QString& typeField = {});

    // The bound to take before a list is read: every change committed after the read has a
    // mark at or above it.
    static qint64 bound(Database& db);

    // Entries of `table` (of entry type `type`, 0 when the table notes none, -1 for any type)
    // changed at or after `since`, at most `limit` of them.
    static std::vector<qint64> changedSince(Database& db, const QString& table, qint64 since, int limit, int type = 0);

    static const char* tableName() { return "sys_listchange"; }
};

}  // namespace mivo::db
