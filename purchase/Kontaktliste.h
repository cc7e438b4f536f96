#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}

namespace mivo::purchase {

// One row of the supplier's contact list: salutation, first name and name joined by single
// blanks, cut or padded to 50 characters, and the contact's address id.
struct Kontakt {
    QString ansprech;
    qint64 adrid = 0;
};

// The contacts of a supplier (addresses whose parent is the supplier), in the order of their
// ids; empty without supplier.
std::vector<Kontakt> lieferantenKontakte(db::Database& database, qint64 lieferant);

// Leaving the contact box: the contact id of the entry with the same text, nullopt when the
// list holds none (the id then stays as it is).
std::optional<qint64> kontaktZumText(const std::vector<Kontakt>& liste, const QString& text);

}  // namespace mivo::purchase
