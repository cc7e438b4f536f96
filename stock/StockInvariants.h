#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class Database;
}

namespace mivo::stock {

// The invariants of the stock records for one article, each violation as a German line
// (empty: all hold):
// 1. a parcel holds its opening stock plus its live movements dated after the opening date, or,
//    its opening stock stated again without a movement, the sum of all its live movements;
// 2. no reversal row of a position is live: a reversal and the row it undoes leave the journal
//    together;
// 3. a parcel's reserved quantity is the sum of its live reservation rows;
// 4. the article's stock on hand and open purchase quantity equal a fresh recompute;
// 5. a movement names a parcel that exists or existed (a deleted parcel keeps its movements).
QStringList checkStockInvariants(db::Database& database, qint64 articleId);

}  // namespace mivo::stock
