/*
 * Works out what follows when another row becomes current: the new set of ticked rows, the text
 * colour under the highlight, and whether the entry differs from the last one.
 */
#include "navigator/lists/RowChange.h"

#include "navigator/lists/RowColours.h"

#include <algorithm>

namespace mivo::navigator::lists {

std::vector<int> ticksAfterRowChange(const ResultSet& rows, std::vector<int> ticked, const RowClick& click) {
    if (click.onTickColumn || click.row < 0 || click.row >= rows.rowCount())
        return ticked;
    const auto has = [&](int r) { return std::find(ticked.begin(), ticked.end(), r) != ticked.end(); };
    // With ticks {2, 5}, a plain click on 3 leaves {3}, Ctrl gives {2, 3, 5}, and a plain click on
    // 5 changes nothing. A row whose id is not positive leaves the others ticked.
    const bool realRow = rows.idColumn() < 0 || rows.id(click.row) > 0;
    if (!has(click.row) && realRow && !click.shift && !click.ctrl)
        ticked.clear();
    const auto tick = [&](int r) {
        if (!has(r))
            ticked.push_back(r);
    };
    tick(click.row);
    if (click.shift && click.anchor >= 0 && click.anchor < rows.rowCount())
        for (int r = std::min(click.anchor, click.row); r <= std::max(click.anchor, click.row); ++r)
            tick(r);
    std::sort(ticked.begin(), ticked.end());
    return ticked;
}

QColor highlightTextColour(const ResultSet& rows, int row) {
    if (row < 0 || row >= rows.rowCount())
        return Qt::black;
    // If intern_anzahl is present it settles the colour: values other than 2 and 3 give black,
    // without a look at the priority.
    if (const int c = rows.column(QStringLiteral("intern_anzahl")); c >= 0) {
        const int n = rows.value(row, c).toInt();
        return n == 2 ? QColor(255, 0, 0) : n == 3 ? QColor(255, 128, 64) : QColor(Qt::black);
    }
    if (const int c = rows.column(QStringLiteral("interne_nprio")); c >= 0)
        return rgbColour(rows.value(row, c).toUInt());
    return Qt::black;
}

bool rowChanged(qint64& lastId, qint64 id) {
    if (id == lastId)
        return false;
    lastId = id;
    return true;
}

}  // namespace mivo::navigator::lists
