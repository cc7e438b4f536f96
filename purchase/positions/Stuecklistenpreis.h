#pragma once

#include "platform/db/Decimal.h"

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::purchase::positions {

// The purchase price of a bill-of-material line: the price per price unit over the price-unit
// count (0 counts as 1), less the document's discount, to the cent.
db::Decimal stuecklistenpreis(const db::Decimal& npreis2, int nvpe, const db::Decimal& belegRabatt);

// The line the button offers: the one line linked through `stubestell`; none when several are;
// the position's own line `bdt_nstuid` when none is. 0: the button is disabled.
qint64 angeboteneStuecklistenzeile(db::Database& database, qint64 bdtid, qint64 nstuid);

struct PositionspreisFuerStueckliste {
    qint64 bdtid = 0, besid = 0, nstuid = 0;
    db::Decimal npreis2;
    int nvpe = 1;
    qint64 neinid = 0, neinid2 = 0;
};
// ">" "Preis in die Stückliste übernehmen": the position's own line, the lines naming the position
// and the lines linked through `stubestell` take link, supplier, price and both units, each
// written at once; the message says whether any line was written. The number of lines written.
int preisInStueckliste(db::DataSession& session, const PositionspreisFuerStueckliste& p);

}  // namespace mivo::purchase::positions
