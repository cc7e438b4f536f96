/*
 * Builds the common parts of the document views: a block by type codes, its columns and query
 * restriction, and rows grouped by document. A view feeds its query rows to of(), adds to the sums
 * it returns, and calls rows() once at the end.
 */
#include "navigator/lists/DetailDocumentRows.h"

#include <algorithm>

namespace mivo::navigator::lists {

DetailBlock detailBlock(int order, const QString& name, std::initializer_list<int> typeCodes,
                        std::function<std::optional<DetailGrid>(const DetailCall&)> build) {
    DetailBlock b;
    b.order = order;
    b.name = name;
    // The codes are copied into the function, since the initializer list's array ends with the
    // caller's expression.
    b.serves = [codes = std::vector<int>(typeCodes)](const DetailCall& c) {
        return std::find(codes.begin(), codes.end(), c.typeCode) != codes.end();
    };
    b.build = std::move(build);
    return b;
}

std::vector<DetailCol> detailDocumentColumns(std::vector<DetailCol> shown, bool prices, std::initializer_list<DetailCol> values,
                                             const char* idField) {
    if (prices)
        shown.insert(shown.end(), values);
    shown.push_back({QString::fromLatin1(idField), ColumnKind::Integer});
    return shown;
}

void detailRestrict(QString& text, QVariantList& params, const std::optional<Sql>& restriction) {
    if (!restriction)
        return;
    text += QStringLiteral(" AND ") + restriction->text;
    params += restriction->params;
}

int detailRowYear(const DetailCall& call) {
    const QVariant y = detailRowValue(call, QStringLiteral("jahr"));
    // A null, 0, negative or unreadable year falls back to the navigator's year.
    return !y.isNull() && y.toInt() > 0 ? y.toInt() : detailYear(call);
}

std::vector<db::Decimal>& DetailDocumentSums::of(qint64 id, const DetailRow& source) {
    auto it = rowOf_.constFind(id);
    if (it == rowOf_.constEnd()) {
        // One index serves rows_, sums_ and ids_, which therefore have to grow together; the
        // source row must have at least shown_ columns.
        it = rowOf_.insert(id, rows_.size());
        rows_.emplace_back(source.begin(), source.begin() + shown_);
        sums_.emplace_back(count_);
        ids_.push_back(id);
    }
    return sums_[*it];
}

std::vector<DetailRow> DetailDocumentSums::rows(const std::function<void(DetailRow&, const std::vector<db::Decimal>&)>& tail) {
    // The rows are moved out, so this ends the object's use.
    std::vector<DetailRow> out = std::move(rows_);
    for (std::size_t i = 0; i < out.size(); ++i) {
        tail(out[i], sums_[i]);
        out[i].push_back(ids_[i]);
    }
    return out;
}

}  // namespace mivo::navigator::lists
