#pragma once

#include <QDate>
#include <QPoint>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::lists {

// What is dropped onto the planning board: a day-plan label (its day plan) or an order marker
// of the side panel ("0," and the order).
struct BoardItem {
    qint64 dayPlanId = 0;
    qint64 orderId = 0;
};
BoardItem parseBoardTag(const QString& tag);

// The board's cell under a drop: the first 300 pixels hold the row titles, each day column
// is `cellWidth` wide from `firstDay`, each row 32 pixels below one title row. `workers`
// are the board's rows in order; outside them the worker is 0.
struct BoardCell {
    QDate day;
    qint64 worker = 0;
};
BoardCell boardCell(const QPoint& drop, int boardLeft, int cellWidth, int scrolled, const QDate& firstDay,
                    const std::vector<qint64>& workers);

// Moves a day plan to the cell (production date, first worker), or plans a dropped order there
// as a new day plan of 480 minutes; one commit with the standard hooks. Empty on success, else
// the German reason (nothing written).
QString writeBoardDrop(db::Database& db, const BoardItem& item, const BoardCell& cell, int userId);

}  // namespace mivo::lists
