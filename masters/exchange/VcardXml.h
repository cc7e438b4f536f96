#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters::exchange {

// CreateXmlFile: the chosen addresses with their head address and all its contacts (a group
// once, however many of it were chosen; head addresses first, then the contacts by head) from
// the list's table, then for each line "table,field" of `weitere` that table's rows whose field
// names one of them. One XML document in the temporary folder, each cursor with its field list
// ahead of its rows. Returns the path; empty after "Keine Daten zum Export" when nothing matched.
QString CreateXmlFile(db::Database& db, const std::vector<qint64>& aid, const QString& tabelle, const QString& feld,
                      const QStringList& weitere);

}  // namespace mivo::masters::exchange
