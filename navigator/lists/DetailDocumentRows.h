#pragma once

#include "navigator/lists/DetailSourceRows.h"

#include <QHash>
#include <functional>
#include <initializer_list>

namespace mivo::navigator::lists {

// The pieces the detail views over documents share: a block by its type codes, the folder
// restriction appended to a query, the statistics row's year and the rows summed per document.

// A block serving the given type codes of the navigator.
DetailBlock detailBlock(int order, const QString& name, std::initializer_list<int> typeCodes,
                        std::function<std::optional<DetailGrid>(const DetailCall&)> build);

// The columns of a document view: `shown`, the `values` where the user may see the prices, and
// the hidden document id `idField` last.
std::vector<DetailCol> detailDocumentColumns(std::vector<DetailCol> shown, bool prices, std::initializer_list<DetailCol> values,
                                             const char* idField);

// `text` with " AND " and the restriction appended, its values after `params`; nothing without one.
void detailRestrict(QString& text, QVariantList& params, const std::optional<Sql>& restriction);

// The statistics row's year ("jahr"); a row without one stands for the navigator's year.
int detailRowYear(const DetailCall& call);

// Query rows summed per document: a document's first row gives the values it shows (the first
// `shown` columns), each of its rows adds to its `count` sums; the documents keep the order in
// which they first came.
class DetailDocumentSums {
public:
    DetailDocumentSums(int shown, std::size_t count) : shown_(shown), count_(count) {}
    // The sums of document `id`, to which the query row `source` adds.
    std::vector<db::Decimal>& of(qint64 id, const DetailRow& source);
    // A row per document: its shown values, what `tail` appends from its sums, then its id.
    std::vector<DetailRow> rows(const std::function<void(DetailRow&, const std::vector<db::Decimal>&)>& tail);

private:
    int shown_;
    std::size_t count_;
    std::vector<DetailRow> rows_;
    std::vector<std::vector<db::Decimal>> sums_;
    std::vector<qint64> ids_;
    QHash<qint64, std::size_t> rowOf_;
};

}  // namespace mivo::navigator::lists
