#pragma once

#include "platform/db/Decimal.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <array>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

// The counting rule of the position check, shared by the check on the tables and the check on
// a run's copies of them: which successors count for which quantity of a position.

// Where the check reads documents and positions: the tables, or copies with the same fields.
struct PosQuelle {
    QString belege;      // unquoted table name of the documents
    QString positionen;  // and of their positions
};
// The sales document tables themselves.
PosQuelle tabellenQuelle();

// The four state quantities in their order: delivered, invoiced, coated, called off.
inline constexpr int kMengen = 4;
const std::array<const char*, kMengen>& mengenFelder();
using Mengen = std::array<db::Decimal, kMengen>;

struct PosAbweichungen {
    // The positions checked, as a subquery over `positionen` with its bound values.
    QString menge;
    QVariantList params;
    // The positions whose stored quantities differ from the counted ones (an unset one always
    // differs), with the counted quantities.
    QHash<qint64, Mengen> neu;
    bool leer = true;  // no position found at all
};

// The positions `ids` name through `auswahlFeld` (a document or a position id field) and the
// positions they were made from: per position the uncancelled successors present in `quelle`
// whose link field of the position's own kind names it (9 adt_nadtid0, 10 adt_nadtid1,
// 11 adt_nadtid2, 14 adt_nadtid3, 114 adt_nadtid3a; call-offs always adt_nadtid5), summed as
// delivered (14), invoiced (13 less credit notes 51 marked adt_lgs), coated (114) and called
// off (11). Reads only.
PosAbweichungen zaehlen(db::Database& database, const PosQuelle& quelle, const char* auswahlFeld, const std::vector<qint64>& ids);

// `feld` within the sorted keys `ids` as key ranges (our own numbers, no outside input); empty
// when they make too many ranges to be worth it.
QString schluesselBereiche(const QString& feld, const std::vector<qint64>& ids);

}  // namespace mivo::sales::followup
