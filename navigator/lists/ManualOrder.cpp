/*
 * Turns a list of (entry id, sort value) pairs into one committed update of a single table. The
 * type code picks the table with its key and sort columns, one query loads the affected rows into
 * a session cursor, and the pairs are then applied to it in memory. The commit comes after the
 * last pair, so a missing entry ends the function before anything is committed. Exceptions become
 * a returned message.
 */
#include "navigator/lists/ManualOrder.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::navigator::lists {

namespace F = mivo::fields;

bool hasManualOrder(int typeCode) { return typeCode == 40 || typeCode == 41; }

QString writeManualOrder(db::Database& db, int typeCode, const std::vector<std::pair<qint64, int>>& changes, int userId) {
    if (!hasManualOrder(typeCode))
        return QStringLiteral("Diese Liste wird nicht von Hand sortiert.");
    // Without this return the IN list below would have no placeholders, which is not valid SQL.
    if (changes.empty())
        return {};
    const bool day = typeCode == 41;
    const QString table = QString::fromLatin1(day ? F::tagplan::kTable : F::planung::kTable);
    const QString key = QString::fromLatin1(day ? F::tagplan::tag_nid : F::planung::pla_nid);
    const QString sort = QString::fromLatin1(day ? F::tagplan::tag_nsort : F::planung::pla_nsort);
    QVariantList ids;
    for (const auto& [id, value] : changes)
        ids << id;
    try {
        db::DataSession session(db);
        frame::attachStandardHooks(session, userId);
        db::Cursor& rows = session.openTable(table, {}, {db::Database::quote(key) + QStringLiteral(" IN (") + db::placeholders(int(ids.size())) + u')', ids});
        for (const auto& [id, value] : changes) {
            bool found = false;
            // The scan restarts at the first row for each pair because the cursor need not hold
            // the rows in the order of the changes. The break leaves the cursor on the matching
            // row. If an id occurs twice, the later value wins.
            for (bool more = rows.first(); more; more = rows.next())
                if (rows.value(key).toInt() == id) {
                    rows.setValue(sort, db::Value(value));
                    found = true;
                    break;
                }
            if (!found)
                return QStringLiteral("Der Eintrag %1 ist nicht mehr vorhanden; die Reihenfolge wurde nicht geändert.").arg(id);
        }
        const db::CommitResult result = session.commitAll();
        return result.ok ? QString() : result.error;
    } catch (const std::exception& e) {
        return QStringLiteral("Die Reihenfolge konnte nicht gespeichert werden: %1").arg(QString::fromUtf8(e.what()));
    }
}

}  // namespace mivo::navigator::lists
