#pragma once

#include "articles/KalkDienste.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::costing {

// `kalkzuschläge`: the six surcharges of the article's `kalkpara` row applied one after the
// other on the running sum — mode 2 "im Hundert" as r2(sum / ((100 − p)/100)) − sum, every other
// mode "vom Hundert" as r2(sum × p/100) — then the article's further surcharge `art_ndb` "vom
// Hundert" (the buffered `kalkpara` and article rows of the session before the stored ones). `p` holds the six amounts. A rate of 100 % or more "im Hundert" cannot be taken on
// the sum: it adds nothing and the status line says so once.
KalkZuschlaege kalkzuschlaege(db::DataSession& session, qint64 artnid, const Decimal& betrag);

}  // namespace mivo::articles::costing
