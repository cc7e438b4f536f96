/*
 * Turns a drop on the planning board into a stored day plan. The tag becomes an item and the drop
 * point a cell; both are then staged in a session and committed. Parsing and hit testing report no
 * errors themselves: they leave an id at 0 or the day invalid, and the staging step checks these
 * marks before it opens a table.
 */
#include "navigator/lists/BoardDrop.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

#include <cmath>

namespace mivo::navigator::lists {

namespace T = mivo::fields::tagplan;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
// Text that is not wholly a number fails the conversion, so "12x", "" and "-3" all give 0, while "
// 12 " gives 12.
qint64 positiveId(const QString& text) {
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}
}  // namespace

// value() yields an empty string past the end, so an empty tag gives no ids. "0,57" gives order
// 57, "12" day plan 12.
BoardItem parseBoardTag(const QString& tag) {
    const QStringList parts = tag.split(u',');
    return {positiveId(parts.value(0)), parts.size() > 1 ? positiveId(parts.value(1)) : 0};
}

BoardCell boardCell(const QPoint& drop, int cellWidth, int scrolledRows, const QDate& firstDay,
                    const std::vector<qint64>& workers) {
    BoardCell cell;
    // Keeps the division below from dividing by zero.
    const int width = cellWidth > 0 ? cellWidth : 1;
    // Must precede the division, which truncates towards zero: x = 240 would otherwise land on day
    // 0. With cells 20 wide, x = 315 gives 65 / 20 = day 3.
    if (drop.x() >= kBoardLeft) {
        const int day = (drop.x() - kBoardLeft) / width;
        if (day < kBoardDays)
            cell.day = firstDay.addDays(day);
    }
    const int row = int(std::floor(double(drop.y()) / kBoardRowHeight));
    // Row 0 is the header, hence the - 1. With 3 rows scrolled away, y = 70 is visible row 2 and
    // index 4, the fifth worker.
    const qint64 index = qint64(std::max(scrolledRows, 0)) + row - 1;
    if (row >= 1 && index < qint64(workers.size()))
        cell.worker = workers[std::size_t(index)];
    return cell;
}

QString stageBoardDrop(db::DataSession& session, const BoardItem& item, const BoardCell& cell) {
    if (!cell.day.isValid())
        return QStringLiteral("Der Tag unter der Maus ist unbekannt; es wurde nichts eingeplant.");
    if (cell.worker == 0)
        return QStringLiteral("Bitte auf der Zeile eines Werkers ablegen; es wurde nichts eingeplant.");
    if (item.dayPlanId == 0 && item.orderId == 0)
        return QStringLiteral("Es wurde weder ein Tagesplan noch ein Projekt abgelegt.");
    // The day plan takes precedence when the item carries both ids; the order id is then ignored.
    if (item.dayPlanId != 0) {
        db::Cursor& plan = session.openTable(n(T::kTable), {}, db::OpenSpec::byKey(n(T::tag_nid), item.dayPlanId));
        if (!plan.first())
            return QStringLiteral("Der Tagesplan %1 ist nicht mehr vorhanden.").arg(item.dayPlanId);
        plan.setValue(n(T::tag_dfert), db::Value(cell.day));
        plan.setValue(n(T::tag_nperid1), db::Value(cell.worker));
        return {};
    }
    // The new record must be set up before the cursor is fetched, as the values below are written
    // to its current row.
    frame::neuer_datensatz(session, n(T::kTable), n(T::tag_nid));
    db::Cursor& plan = *session.cursor(n(T::kTable));
    plan.setValue(n(T::tag_nperid1), db::Value(cell.worker));
    plan.setValue(n(T::tag_dfert), db::Value(cell.day));
    plan.setValue(n(T::tag_nsoll2), db::Value::numeric(db::Decimal(480), 2));
    plan.setValue(n(T::tag_naufid), db::Value(item.orderId));
    return {};
}

QString writeBoardDrop(db::Database& db, const BoardItem& item, const BoardCell& cell, int userId) {
    try {
        db::DataSession session(db);
        frame::attachStandardHooks(session, userId);
        // A refusal leaves before commitAll(), so the session ends without a commit.
        if (QString refused = stageBoardDrop(session, item, cell); !refused.isEmpty())
            return refused;
        const db::CommitResult result = session.commitAll();
        return result.ok ? QString() : result.error;
    } catch (const std::exception& e) {
        return QStringLiteral("Die Einplanung konnte nicht gespeichert werden: %1").arg(QString::fromUtf8(e.what()));
    }
}

}  // namespace mivo::navigator::lists
