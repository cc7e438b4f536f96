#pragma once

#include "platform/db/Decimal.h"

#include <QVariantMap>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::fromlist {

// `anfragen(ntyp)`: from the marked rows of the main list (each row as its columns by name)
// purchase orders (12) or price requests (19), one per supplier, one position per row. List 40
// copies sales positions (`interne_adtid`, the week-plan row `interne_id` linked back); the
// article lists price articles (`interne_id`, `interne_adrid`, `art_nbmenge`, `lieferdatum`,
// `interne_mpos`, `art_ckbez`). Every question is asked before anything is written; the run
// then writes all its documents in one transaction, so an error leaves none of them.
struct AnfragenErgebnis {
    std::vector<qint64> belege;  // the documents made, in order
    bool abgebrochen = false;     // stopped by a question, a refusal or an error (told)
};
AnfragenErgebnis anfragen(db::DataSession& session, int ntyp, int listentyp, const std::vector<QVariantMap>& markiert);

// The position price from the supplier's list price per price unit: gross = list price x q /
// packing unit + alloy surcharge (q x per-kg rate, 2 decimals) + scrap surcharge (q x per-tonne
// rate / 1000, 3 decimals); price = gross less the discount plus the surcharge in per cent, to
// 3 decimals. A packing unit of 0 counts as 1.
struct Positionspreis {
    db::Decimal brutto;
    db::Decimal preis;
};
Positionspreis positionspreis(const db::Decimal& listenpreis, const db::Decimal& q, const db::Decimal& vpe, const db::Decimal& lzProKg,
                              const db::Decimal& szProTonne, const db::Decimal& rabatt, const db::Decimal& zuschlag);

}  // namespace mivo::purchase::fromlist
