#include "ui/main/lists/BoardDrop.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

#include <cmath>

namespace mivo::lists {

namespace T = mivo::fields::tagplan;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}

BoardItem parseBoardTag(const QString& tag) {
    const QStringList parts = tag.split(u',');
    return {parts.value(0).trimmed().toLongLong(), parts.value(1).trimmed().toLongLong()};
}

BoardCell boardCell(const QPoint& drop, int boardLeft, int cellWidth, int scrolled, const QDate& firstDay,
                    const std::vector<qint64>& workers) {
    BoardCell cell;
    const int width = cellWidth > 0 ? cellWidth : 1;
    cell.day = firstDay.addDays(qint64(std::floor(double(drop.x() - 300 - boardLeft) / width)));
    const int row = int(std::floor(double(drop.y() + scrolled) / 32)) - 1;
    if (row >= 1 && row <= int(workers.size()))
        cell.worker = workers[std::size_t(row - 1)];
    return cell;
}

QString writeBoardDrop(db::Database& db, const BoardItem& item, const BoardCell& cell, int userId) {
    if (!cell.day.isValid())
        return QStringLiteral("Der Tag unter der Maus ist unbekannt; es wurde nichts eingeplant.");
    if (item.dayPlanId == 0 && item.orderId == 0)
        return QStringLiteral("Es wurde weder ein Tagesplan noch ein Auftrag abgelegt.");
    try {
        db::DataSession session(db);
        frame::attachStandardHooks(session, userId);
        if (item.dayPlanId != 0) {
            db::Cursor& plan = session.openTable(n(T::kTable), {}, db::OpenSpec::byKey(n(T::tag_nid), item.dayPlanId));
            if (!plan.first())
                return QStringLiteral("Der Tagesplan %1 ist nicht mehr vorhanden.").arg(item.dayPlanId);
            plan.setValue(n(T::tag_dfert), db::Value(cell.day));
            plan.setValue(n(T::tag_nperid1), db::Value(cell.worker));
        } else {
            frame::neuer_datensatz(session, n(T::kTable), n(T::tag_nid));
            db::Cursor& plan = *session.cursor(n(T::kTable));
            plan.setValue(n(T::tag_nperid1), db::Value(cell.worker));
            plan.setValue(n(T::tag_dfert), db::Value(cell.day));
            plan.setValue(n(T::tag_nsoll2), db::Value::numeric(db::Decimal(480), 2));
            plan.setValue(n(T::tag_naufid), db::Value(item.orderId));
        }
        const db::CommitResult result = session.commitAll();
        return result.ok ? QString() : result.error;
    } catch (const std::exception& e) {
        return QStringLiteral("Die Einplanung konnte nicht gespeichert werden: %1").arg(QString::fromUtf8(e.what()));
    }
}

}  // namespace mivo::lists
