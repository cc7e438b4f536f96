#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// One position linked with a position of the document through the source links
// (`adt_nadtid0` ... `adt_nadtid6`), with its document's id, number and kind.
struct VerknuepftePosition {
    qint64 adtid = 0;
    qint64 aufid = 0;
    QString nr;
    int status = 0;
};

// Every live position of other documents reachable from the document's positions along the
// source links, both ways (the positions they were made from and those made from them), each
// once; ordered by position id. A cycle of links ends, as each position is visited once.
std::vector<VerknuepftePosition> verknuepftePositionen(db::Database& database, qint64 aufnid);

}  // namespace mivo::sales
