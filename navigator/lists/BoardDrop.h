#pragma once

#include <QDate>
#include <QPoint>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::navigator::lists {

// What is dropped onto the planning board: a plan box (its day plan) or a project bar of the
// side panel ("0," and the project). An id that is not a positive number counts as none.
struct BoardItem {
    qint64 dayPlanId = 0;
    qint64 orderId = 0;
};
BoardItem parseBoardTag(const QString& tag);

// The board's one geometry, for its drawing and its drops alike (pixels from the top left
// corner of the drawing area): a left column of 250 for the worker names, two header rows of
// 16, board rows of 32 (visible row r from 1 spans y = 32r to 32r + 32), one cell of
// `cellWidth` per day from the first day, seven week blocks.
inline constexpr int kBoardLeft = 250;
inline constexpr int kBoardRowHeight = 32;
inline constexpr int kBoardHeaderRow = 16;
inline constexpr int kBoardDays = 49;
inline int boardDayX(int day, int cellWidth) { return kBoardLeft + day * cellWidth; }
inline int boardRowY(int visibleRow) { return kBoardRowHeight * visibleRow; }

// The cell under a drop point: the day column (invalid in the name column or right of the
// last block) and the worker of the board row under the point, `scrolledRows` rows being
// scrolled away above the first visible row (0 in the header rows or below the last worker).
struct BoardCell {
    QDate day;
    qint64 worker = 0;
};
BoardCell boardCell(const QPoint& drop, int cellWidth, int scrolledRows, const QDate& firstDay,
                    const std::vector<qint64>& workers);

// Stages the drop in `session`: the day plan moved to the cell (production date, first
// worker), or the project planned there as a new day plan of 480 minutes. Empty on success,
// else the German reason (nothing staged).
QString stageBoardDrop(db::DataSession& session, const BoardItem& item, const BoardCell& cell);
// The drop in one commit with the standard hooks; the commit's rules decide between two
// workstations moving the same day plan. Empty on success, else the German reason (nothing
// written).
QString writeBoardDrop(db::Database& db, const BoardItem& item, const BoardCell& cell, int userId);

}  // namespace mivo::navigator::lists
