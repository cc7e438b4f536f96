#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles {

struct ArtikelMandantErgebnis {
    int kopiert = 0;
    QStringList vorhanden;  // article numbers the target tenant already holds; those stay untouched
};

// Copies the given articles of `quelle` into the target tenant, in one transaction of the target
// through its commit pipeline: the article row with a new key and its additions row (`artzusatz`),
// each with the fields both databases have. An article whose number the target already holds is
// left out and named. Links into the target's master tables (units, groups, drawings, price
// classes, raw materials, cost centres, surfaces) stay where the target holds that row and are
// cleared otherwise; links to other articles, positions and addresses are cleared, as their ids
// mean other rows there. Throws DbError when the target refuses a row; nothing is written then.
ArtikelMandantErgebnis artikelInMandantKopieren(db::Database& quelle, db::DataSession& ziel, const std::vector<qint64>& ids);

// The closing message of a transfer.
QString artikelMandantMeldung(const ArtikelMandantErgebnis& e, const QString& mandant);

}  // namespace mivo::articles
