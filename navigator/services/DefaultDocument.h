#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// The section of the global settings that names the default documents of sales folders: one
// key per folder key, its value the number of the document a new entry in that folder starts
// as a copy of.
inline const QString kDefaultDocumentSection = QStringLiteral("Standardvorgaenge");

// `getDefaultAuftrag(folder key)`: the id of the sales document the folder's setting names by
// its number; 0 when the folder names none or the named one is no longer there (the new entry
// then opens empty, and the status line says why).
qint64 defaultDocument(db::Database& db, const QString& folderKey);

}  // namespace mivo::navigator
