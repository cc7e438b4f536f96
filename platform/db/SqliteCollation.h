#pragma once

namespace mivo::db {

class Database;

// The German order of texts, by the same name on both engines: ICU's German collation
// (umlauts with their base letters, ß as ss, accents after the plain letter, case only as the
// last difference), equal texts broken by their bytes as PostgreSQL does for a deterministic
// collation. PostgreSQL has it as "de-x-icu"; SQLite gets it registered on every connection.
inline constexpr char kGermanCollation[] = "de-x-icu";

// Registers kGermanCollation on a SQLite connection. Throws DbError when the driver gives no
// SQLite handle or ICU has no German collator.
void registerSqliteCollation(Database& db);

}  // namespace mivo::db
