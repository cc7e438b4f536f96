#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters::exchange {

// What a contact export did.
struct Kontaktexport {
    int neu = 0;
    int aktualisiert = 0;
    // German, one line per address that was not written and per card of the folder that could
    // not be read (too large, no text): that one is left as it is.
    QStringList fehler;
};

// Writes the addresses into a contacts folder as one vCard each, the address id as the card's
// UID. A card of the folder whose UID is the address id (the whole text) is replaced in place,
// so a second export updates instead of adding; cards without a UID are never touched.
Kontaktexport kontakteExportieren(db::Database& db, const std::vector<qint64>& ids, const QString& ordner);

}  // namespace mivo::masters::exchange
