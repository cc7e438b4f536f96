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

std::vector<Auswahl> waehrungen(db::Database& db);  // by `wae_ckbez`

}  // namespace mivo::articles::prices
