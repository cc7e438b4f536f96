/*
 * Folds a finished result set in memory: one pass gathers the rows into groups by supplier and
 * year, a second writes the totals back into each group's first row, and the result replaces the
 * old rows.
 */
#include "navigator/lists/SupplierTotals.h"

#include "platform/db/Decimal.h"

#include <map>

namespace mivo::navigator::lists {

void condenseSupplierYears(ResultSet& rows) {
    const int supplier = rows.column(QStringLiteral("interne_adrid")), year = rows.column(QStringLiteral("jahr")),
              count = rows.column(QStringLiteral("anzahl")), id = rows.idColumn();
    // Without these columns there is no group to form, so the rows stay as they are.
    if (supplier < 0 || year < 0 || count < 0)
        return;
    std::vector<int> sums;
    for (int c = 0; c < int(rows.kinds().size()); ++c)
        if (rows.kinds()[std::size_t(c)] == ColumnKind::Number)
            sums.push_back(c);
    // Sums run in decimals because doubles drift: 0.1 + 0.2 gives 0.30000000000000004.
    const auto decimal = [](const QVariant& v) { return db::Decimal::fromDouble(v.toDouble()).value_or(db::Decimal()); };
    struct Group {
        std::vector<QVariant> cells;
        std::vector<db::Decimal> totals;
        int invoices = 0;
    };
    std::vector<Group> groups;
    std::map<std::pair<qint64, int>, std::size_t> index;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const std::pair<qint64, int> key{rows.value(r, supplier).toLongLong(), rows.value(r, year).toInt()};
        // The map only finds a group's position; the vector keeps the order of first appearance,
        // which iterating the map would lose.
        auto [it, added] = index.emplace(key, groups.size());
        if (added)
            groups.push_back({rows.row(r), std::vector<db::Decimal>(sums.size()), 0});
        Group& g = groups[it->second];
        g.invoices += rows.value(r, count).toInt();
        for (std::size_t i = 0; i < sums.size(); ++i)
            g.totals[i] = db::Decimal::add(g.totals[i], decimal(rows.value(r, sums[i]))).value_or(g.totals[i]);
        // Only the id cell moves to the highest id; text cells stay those of the group's first
        // row.
        if (id >= 0 && rows.value(r, id).toLongLong() > g.cells[std::size_t(id)].toLongLong())
            g.cells[std::size_t(id)] = rows.value(r, id);
    }
    std::vector<std::vector<QVariant>> cells;
    for (Group& g : groups) {
        g.cells[std::size_t(count)] = g.invoices;
        for (std::size_t i = 0; i < sums.size(); ++i)
            g.cells[std::size_t(sums[i])] = g.totals[i].toDouble();
        cells.push_back(std::move(g.cells));
    }
    rows.setRows(std::move(cells));
}

}  // namespace mivo::navigator::lists
