#pragma once

#include <QString>

class QMimeData;

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::masters::exchange {

// The data-object text of one address: the 26 titles ("Angezeigter Name", "Fax", ...) joined by
// TAB, a CR, the 26 values joined by TAB (dates day.month.year, line breaks of memos as the four
// characters "\r\n"). Empty when the address does not exist.
QString datenobjektText(db::Database& db, qint64 nadressid);

// WriteIntoDataObject: the data object holds the address as plain text (nothing when it is gone).
void WriteIntoDataObject(QMimeData& data, db::Database& db, qint64 nadressid);

// ReadFromDataObject: a plain text beginning with "Angezeigter Name" becomes a new row of the
// session's "adresse" cursor (its key drawn as for any new row) with its numbers in the
// session's "kommunikation" cursor, both buffered. Returns the new address id; 0 when the
// object holds no such text.
qint64 ReadFromDataObject(const QMimeData& data, db::DataSession& session);

}  // namespace mivo::masters::exchange
