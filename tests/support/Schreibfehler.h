#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::test {

// Makes every write of the kind ("INSERT", "UPDATE", "DELETE") on the table fail on either
// engine with "eingespielter Fehler", until `schreibenZulassen`.
void schreibenScheitern(db::Database& db, const QString& table, const QString& operation);
void schreibenZulassen(db::Database& db, const QString& table);

}  // namespace mivo::test
