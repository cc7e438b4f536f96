#pragma once

#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::takeover {

struct Lieferantenzeile {
    qint64 adrid = 0;
    QString kurzname;  // adr_cmatch
};

// The addresses filed in supplier folders (address folders of kind 2), each once, by short name;
// `ausser` are left out.
std::vector<Lieferantenzeile> lieferantenInOrdnern(db::Database& db, const std::vector<qint64>& ausser = {});

}  // namespace mivo::purchase::takeover
