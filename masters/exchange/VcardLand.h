#pragma once

// The country of a card's address as the address holds it: a code in adr_cland, the name in
// adr_clandlang, as the address page fills them from the country table.
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::masters::exchange {

struct VcardLand {
    QString kuerzel, name;
    QString hinweis;  // German, when the country could not be given its code
};

// A code or a name the country table knows gives its code and name. A code it does not know
// (up to three letters, as "D" or "USA") stays the code. Any other name stays the name, without
// a code, and the hint says so.
VcardLand vcardLand(db::Database& db, const QString& text);

}  // namespace mivo::masters::exchange
