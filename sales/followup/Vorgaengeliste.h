#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

// The positions linked to a position: the sources its link fields name, and the positions whose
// link field of the position's kind names it (for an order position adt_nadtid2, for a delivery
// note's adt_nadtid3, ...). Kind -1 asks for every kind: every position that names the position
// or one of its sources in any link field, so the whole chain from its first source. Distinct
// ids without the position itself, ascending.
std::vector<qint64> verknuepftePositionen(db::Database& database, qint64 adtid, int art);

// One document of a position.
struct PositionsBeleg {
    qint64 aufid = 0, adtid = 0;  // carried, not shown
    QString vorgang;              // the kind's text
    QString nr;                   // auf_cfaufnr
    QDate datum;                  // auf_deing
    db::Decimal menge;            // adt_nmenge of the linked position
    QDate lieferende;             // auf_dldate
};

struct Vorgaengeliste {
    bool verknuepft = false;           // some linked position was found
    std::vector<PositionsBeleg> zeilen;  // newest auf_deing first, on equal dates the higher kind
};

// The documents of the position's linked positions and of the position itself (listed also
// without any link); empty when the position or its document is gone.
Vorgaengeliste vorgaengeliste(db::Database& database, qint64 adtid, int art);

}  // namespace mivo::sales::followup
