#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// The numeric value of a position number: its leading digits ("2a" counts 2, "x" 0).
int positionsnummerWert(const QString& npos);
// The next number after the given ones: highest numeric value + 1, three digits with leading
// zeros ("001"), past 999 as many digits as it takes.
QString naechstePositionsnummer(const QStringList& vorhandene);
// The same over the stored positions of a document.
QString naechstePositionsnummer(db::Database& database, qint64 besid);

}  // namespace mivo::purchase
