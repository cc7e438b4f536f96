/*
 * Holds the rules behind clicks in the list grid as functions without state: sort strings, ticks,
 * the stored height share, the manual row order and file drops. Sort strings are items joined by
 * ";", which sortItem writes and headerSort reads back, so the two must agree on the format.
 */
#include "navigator/lists/GridRules.h"

#include <algorithm>
#include <set>

namespace mivo::navigator::lists {

namespace {
const QString kAscending = QStringLiteral("ASCENDING");
const QString kDescending = QStringLiteral("DESCENDING");
}

// "lieferdatum" ascending becomes "LIEFERDATUM,LIEFERDATU,ASCENDING".
QString sortItem(const QString& column, bool descending) {
    const QString upper = column.trimmed().toUpper();
    return upper + u',' + upper.left(10) + u',' + (descending ? kDescending : kAscending);
}

std::optional<QString> headerSort(const QString& oldOrder, const QString& column, bool modifier, bool longText) {
    if (longText)
        return std::nullopt;
    QStringList items = oldOrder.split(u';', Qt::SkipEmptyParts);
    for (QString& item : items) {
        const QStringList parts = item.split(u',');
        if (parts.value(0).trimmed().compare(column.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        // An item without a direction counts as ascending, so the click turns it to descending.
        // The modifier plays no part for a column already in the sort.
        const bool descending = parts.value(2).trimmed().compare(kDescending, Qt::CaseInsensitive) == 0;
        item = sortItem(column, !descending);
        return items.join(u';');
    }
    if (!modifier)
        return sortItem(column, false);
    items << sortItem(column, false);
    return items.join(u';');
}

std::vector<int> tickAll(const ResultSet& rows, const std::vector<int>& tickedRows) {
    const std::set<int> had(tickedRows.begin(), tickedRows.end());
    std::vector<int> all;
    bool anyUnticked = false;
    for (int r = 0; r < rows.rowCount(); ++r) {
        all.push_back(r);
        anyUnticked = anyUnticked || !had.count(r);
    }
    // An empty list has no unticked row and gives an empty result.
    return anyUnticked ? all : std::vector<int>{};
}

QString heightPercentText(int listHeight, int areaHeight) {
    // Without an area there is nothing to divide by, so half is used. Otherwise 250 of 400 gives
    // "62.500", and shares outside 0 to 100 are cut to that range.
    if (areaHeight <= 0)
        return QStringLiteral("50.000");
    const double share = std::clamp(100.0 * listHeight / areaHeight, 0.0, 100.0);
    return QString::number(share, 'f', 3);
}

std::vector<std::pair<qint64, int>> manualOrder(std::vector<std::pair<qint64, int>> rows, qint64 remembered, qint64 clicked) {
    if (remembered == clicked)
        return {};
    // Stable, so rows of equal value keep the order in which the caller passed them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto moved = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == remembered; });
    if (moved == rows.end() || std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.first == clicked; }))
        return {};
    // The sorted values stay with the positions while the rows move between them.
    std::vector<int> places;
    for (const auto& r : rows)
        places.push_back(r.second);
    // Copied before erase, which invalidates the iterator. The clicked row is known to exist and
    // to differ from the moved one, so it is still found for the insert.
    const std::pair<qint64, int> row = *moved;
    rows.erase(moved);
    rows.insert(std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == clicked; }), row);
    std::vector<std::pair<qint64, int>> changed;
    int previous = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A, B, C with 1, 2, 3 and C moved onto A give C 1, A 2, B 3. If all were 0, they become
        // 0, 1, 2 and the first row is not reported.
        const int value = i == 0 ? places[i] : std::max(places[i], previous + 1);
        previous = value;
        if (rows[i].second != value)
            changed.emplace_back(rows[i].first, value);
    }
    return changed;
}

QString manualOrderSort() { return sortItem(QStringLiteral("sortierung"), false).toLower(); }

bool acceptsFileDrop(int typeCode, const QStringList& files) {
    return typeCode == 1 && !files.isEmpty() && files.first().endsWith(QStringLiteral(".vcf"), Qt::CaseInsensitive);
}

}  // namespace mivo::navigator::lists
