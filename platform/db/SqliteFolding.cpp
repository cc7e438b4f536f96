#include "platform/db/SqliteFolding.h"

#include "platform/db/DbError.h"
#include "platform/db/SqliteDecimal.h"
#include "platform/db/TextMatch.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace mivo::db {

namespace {

template <QString (*Map)(const QString&)>
void mapText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // UTF-16 in the machine's byte order, as QString holds it.
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString out = Map(QString::fromUtf16(text, bytes / 2));
    sqlite3_result_text16(ctx, out.utf16(), int(out.size() * 2), SQLITE_TRANSIENT);
}

}  // namespace

void registerSqliteFunctions(const QSqlDatabase& connection) {
    const QVariant h = connection.driver() ? connection.driver()->handle() : QVariant();
    sqlite3* db = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.constData())
                                                                         : nullptr;
    if (!db)
        throw DbError(DbErrorKind::Connection, QStringLiteral("Die Verbindung ist keine SQLite-Verbindung."));
    // A double-quoted name that no column has is an error, as on PostgreSQL; SQLite would
    // otherwise read it as a text and compare against the name itself.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Innocuous: the case-insensitive indexes key on mivo_fold, which a connection that trusts
    // no schema functions would otherwise refuse to use.
    constexpr int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    struct Entry {
        const char* name;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Entry entries[] = {{"mivo_lower", &mapText<lowerText>},
                             {"mivo_upper", &mapText<upperText>},
                             {"mivo_fold", &mapText<foldCase>}};
    for (const Entry& e : entries)
        if (sqlite3_create_function_v2(db, e.name, 1, flags, nullptr, e.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(DbErrorKind::Connection,
                          QStringLiteral("Die SQLite-Funktion %1 kann nicht angemeldet werden.").arg(QLatin1String(e.name)));
    registerSqliteDecimal(db);
}

}  // namespace mivo::db
