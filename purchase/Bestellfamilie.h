#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// One row of the family list beside the form: a document related to the open one.
struct Familienmitglied {
    qint64 besid = 0;
    QString nummer;
    QDate datum;
};

// Shown for the kinds of `familienliste` (BestellArten.h).
// The documents whose predecessor is the document, then those whose predecessor is one of
// them, then the document's own predecessor; each once, the document itself never.
std::vector<Familienmitglied> bestellfamilie(db::Database& database, qint64 besid);

}  // namespace mivo::purchase
