#pragma once

#include "articles/KalkDienste.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::costing {

// `zeit_kalkulieren`: the set times of `aufruf.artnid` exploded over its bill of material (the
// level-0 rows from the session's `sollzeit` buffer when `aufruf.sollzeitAlias` is that buffer,
// else as stored), each row costed as r2(r4((Tr/Q + q×f×Te)/60)×R) with Q the quantity (0 as
// 1), q the row's exploded quantity, f the factor and R its rate. Writes nothing; the caller's
// explosion cursors are made afresh only when the buffered rows are read.
ZeitErgebnis zeitKalkulieren(db::DataSession& session, const ZeitKalkAufruf& aufruf);

// `getsolllohnkosten`: the planned labour of the set times of one bill-of-material line for a
// quantity (0 as 1): Σ r2(r4((Tr + M×q×Te)/60)×R).
Decimal getsolllohnkosten(db::DataSession& session, qint64 stuid, const Decimal& menge);

}  // namespace mivo::articles::costing
