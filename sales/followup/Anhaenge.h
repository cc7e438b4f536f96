#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

// The lines of an attachment list that name no existing file.
QStringList fehlendeAnhaenge(const QString& liste);

// The attachments of a new order: each existing file of the list copied into the document folder
// (`documentpath` + the number); with `elopath` set also into its folder "elo-transfer", the file
// first and its key=value sidecar (extension "EID", line breaks in values as blanks) last, so that
// the archive never sees a sidecar without its file. Returns the messages of failed copies.
QStringList anhaengeAblegen(db::Database& database, qint64 auftrag, const QString& nummer, const QString& liste);

}  // namespace mivo::sales::followup
