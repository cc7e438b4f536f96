#include "platform/db/SqliteCollation.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QSqlDriver>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <unicode/ucol.h>

namespace mivo::db {

namespace {

int compareGerman(void* collator, int lengthA, const void* a, int lengthB, const void* b) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(a),
                                                lengthA, static_cast<const char*>(b), lengthB, &status);
    if (U_SUCCESS(status) && r != UCOL_EQUAL)
        return r == UCOL_LESS ? -1 : 1;
    // Equal for ICU (or not comparable): the bytes decide, as on PostgreSQL.
    const int n = std::memcmp(a, b, std::size_t(std::min(lengthA, lengthB)));
    if (n != 0)
        return n;
    return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
}

void closeCollator(void* collator) { ucol_close(static_cast<UCollator*>(collator)); }

[[noreturn]] void refuse(const QString& why) {
    throw DbError(DbErrorKind::Other,
                  QStringLiteral("Die deutsche Sortierung kann in SQLite nicht eingerichtet werden: %1").arg(why));
}

}  // namespace

void registerSqliteCollation(Database& db) {
    const QVariant handle = db.handle().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        refuse(QStringLiteral("keine SQLite-Verbindung."));
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("de", &status);
    if (U_FAILURE(status) || !collator)
        refuse(QStringLiteral("ICU kennt keine deutsche Sortierung (%1).").arg(QString::fromLatin1(u_errorName(status))));
    // Once registered, the collator belongs to the connection, which closes it; a failed
    // registration leaves it to us.
    if (sqlite3_create_collation_v2(connection, kGermanCollation, SQLITE_UTF8, collator, compareGerman,
                                    closeCollator) != SQLITE_OK) {
        ucol_close(collator);
        refuse(QString::fromUtf8(sqlite3_errmsg(connection)));
    }
}

}  // namespace mivo::db
