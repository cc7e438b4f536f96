#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// What the VAT rate of a new or rate-less document is chosen from.
struct UstSuche {
    int ustArt = 1;          // the customer's VAT kind; 0 counts as 1
    qint64 werk = 0;         // selected business unit (akt_nwerid), 0 = all
    QString ordnerText;      // the folder chosen for new entries (akt_ckategorie)
    QDate heute;
};

struct UstWahl {
    qint64 ustId = 0;    // 0: no rate qualifies (OK refuses to close then)
    qint64 kontoId = 0;  // ledger account of the rate's revenue account, 0 when not in `konten`
};

// The rate with the latest valid-from date not after today among the candidates of the VAT
// kind (equal dates: the last one). With a business unit the candidates are the rates filed in
// its VAT folders named like the new-entry folder, or all rates when none is filed there.
UstWahl ustSatzWaehlen(db::Database& database, const UstSuche& suche);

// `erlöskonto_ermitteln`: the revenue account of the rate for the invoice kind (kinds 2 to 5
// have accounts of their own when set), as the key of its `konten` row; `bisher` when that
// account is not in `konten`.
qint64 erloeskontoErmitteln(db::Database& database, qint64 ustId, int rechnungsart, qint64 bisher);

// The percentage of a rate (`ums_nsatz`), 0 when there is none.
db::Decimal ustProzent(db::Database& database, qint64 ustId);

}  // namespace mivo::sales
