#pragma once

#include <QString>

#include <functional>

namespace mivo::db {
class Cursor;
class Database;
}

namespace mivo::purchase {

// The merged text blocks of one kind of text for a document kind (the flag field of `texte`)
// in a language. The text blocks live above purchasing; the forms' registration fills this.
using BestellTextQuelle = std::function<QString(db::Database& database, int textart, const QString& flagge, qint64 sprache)>;
void setBestellTextQuelle(BestellTextQuelle quelle);
bool bestellTextQuelleVorhanden();

// `bestell_texte(type code)`: the nine texts of the current `bestell` row from the text blocks
// of the type code's flag (orders, price requests, returns, supplied-material delivery notes),
// each field overwritten, also with an empty text; other type codes get empty texts. Without a
// text source the texts stay as they are and the status bar says so once. True when written.
bool bestellTexte(db::Database& database, db::Cursor& bestell, int typ);

}  // namespace mivo::purchase
