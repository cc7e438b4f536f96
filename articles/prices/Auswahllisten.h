#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::articles::prices {

// One choice of a drop-down of the bulk forms: the id and what it shows.
struct Auswahl {
    qint64 id = 0;
    QString text;
};

std::vector<Auswahl> artikelgruppen(db::Database& db);  // by `agr_cbez`
std::vector<Auswahl> waehrungen(db::Database& db);      // by `wae_ckbez`
std::vector<Auswahl> preisgruppen(db::Database& db);    // by `pgp_cbez`

}  // namespace mivo::articles::prices
