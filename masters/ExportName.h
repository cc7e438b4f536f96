#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// The verdict on the export name of a custom field: lists use it as a column name, so it
// holds only letters (umlauts included), digits and underscores and is unique over every
// definition of every type, case ignored.
struct ExportNameVerdict {
    bool accepted = true;
    QString message;  // the message to show when refused (title "Zusatzfelder")
};

// The characters of `name` that an export name may not hold, in order of occurrence, repeats
// kept.
QString refusedExportNameCharacters(const QString& name);

// Checks the name for the definition `ownId` (0 for a new one) against the stored definitions.
ExportNameVerdict checkExportName(db::Database& db, const QString& name, qint64 ownId);

}  // namespace mivo::masters
