#include "frame/procs/DeliveryDate.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QSet>

namespace mivo::frame {

DeliveryDate orderDeliveryDate(db::Database& db, qint64 naufid, const QDate& listDate) {
    DeliveryDate d;
    d.date = listDate;
    const db::FieldMeta dateField{QStringLiteral("d"), db::FieldType::Date};
    QSqlQuery doc = db.exec(QStringLiteral("SELECT auf_dldate FROM auftrag WHERE auf_nid = ? AND row_deleted = %1")
                                .arg(db.falseLiteral()),
                            {naufid});
    if (!doc.next())
        return d;
    d.documentFound = true;
    d.date = db::fromStorage(dateField, doc.value(0)).toDate();
    QSqlQuery pos = db.exec(QStringLiteral("SELECT adt_dldate FROM auftragdetail WHERE adt_naufid = ? AND "
                                           "adt_ngeliefert < adt_nmenge AND row_deleted = %1")
                                .arg(db.falseLiteral()),
                            {naufid});
    QSet<QDate> dates;
    while (pos.next())
        if (const QDate p = db::fromStorage(dateField, pos.value(0)).toDate(); p.isValid())
            dates.insert(p);
    if (!dates.isEmpty()) {
        d.date = *std::min_element(dates.begin(), dates.end());
        d.severalDates = dates.size() > 1;
    }
    return d;
}

unsigned color_ltermin(db::Database& db, qint64 naufid, const QDate& listDate, const QDate& today) {
    const QDate date = orderDeliveryDate(db, naufid, listDate).date;
    return date.isValid() && date > today ? 0x000000u : 0xFF0000u;
}

bool updateOrderDeliveryDate(db::DataSession& session, qint64 naufid) {
    const DeliveryDate d = orderDeliveryDate(session.database(), naufid);
    if (!d.documentFound)
        return false;
    db::Cursor& doc = session.openTable(QStringLiteral("auftrag"), QStringLiteral("liefertermin_auftrag"),
                                        db::OpenSpec::byKey(QStringLiteral("auf_nid"), naufid));
    bool changed = false;
    if (doc.first() && !doc.eof() && doc.value(QStringLiteral("auf_dldate")).toDate() != d.date) {
        doc.setValue(QStringLiteral("auf_dldate"), db::Value(d.date));
        const db::CommitResult r = session.commit(doc);
        if (!r.ok)
            throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
        changed = true;
    }
    session.close(QStringLiteral("liefertermin_auftrag"));
    return changed;
}

}  // namespace mivo::frame
