#pragma once

#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::positions {

struct Positionsgruppe {
    QString name;  // pog_cgrp
    qint64 id = 0;  // pog_nid; 0 for "*ohne*"
};

// The group list of a position: the document's position groups by name in stored order and,
// last, "*ohne*" with id 0. Empty when the document has no groups: then nothing is offered.
std::vector<Positionsgruppe> positionsgruppen(db::Database& database, qint64 besid);

}  // namespace mivo::purchase::positions
