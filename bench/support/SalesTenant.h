#pragma once

// A generated sales tenant for the list benchmarks: addresses, users, sales documents (three in
// four are orders) with one side row and five positions each, one filing per document over
// 2,000 folders, and three folders holding the first 1,000, 10,000 and 100,000 orders.
#include "navigator/lists/ListQuery.h"
#include "navigator/lists/ListRequest.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace mivo::bench::sales {

struct Sizes {
    qint64 documents = 0;
    int addresses = 0;
};

inline constexpr int kFolders = 2000;
inline constexpr qint64 kFolder1k = 100001, kFolder10k = 100002, kFolder100k = 100003;
inline constexpr int kPositionsPerDocument = 5;

// The orders a folder meant for `count` holds: as many as there are, when there are fewer.
qint64 folderOrders(const Sizes& sizes, int count);
// The filings generated: one per document and those of the three folders.
qint64 filings(const Sizes& sizes);

// The tables the tenant fills, in creation order.
const QStringList& tables();
// The DDL of those tables and their indexes on `engine`, in the order generate() runs it: it
// changes whenever one of their declarations does.
QString definition(db::Engine engine);

// Creates the tables in an empty database and fills them in one transaction, the indexes after
// the data, then lets the engine gather its statistics.
void generate(db::Database& db, const Sizes& sizes);

// The bare engine running a query text: every value of every row read; returns the rows.
int readQuery(db::Database& db, const navigator::lists::Sql& sql);

// The order list (type 11) as the navigator's order node asks for it, of one folder (0: every
// order).
navigator::lists::ListRequest orderList(db::Database& db, qint64 folder);

}  // namespace mivo::bench::sales
