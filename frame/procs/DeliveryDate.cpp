#include "frame/procs/DeliveryDate.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::frame {

namespace F = mivo::fields;

DeliveryDate orderDeliveryDate(db::Database& db, qint64 naufid, const QDate& listDate) {
    DeliveryDate d;
    d.date = listDate;
    const db::FieldMeta dateField{QStringLiteral("d"), db::FieldType::Date};
    QSqlQuery doc = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1", F::auftrag::auf_dldate,
                                        F::auftrag::kTable, F::auftrag::auf_nid)
                                .arg(db.falseLiteral()),
                            {naufid});
    if (!doc.next())
        return d;
    d.documentFound = true;
    d.date = db::fromStorage(dateField, doc.value(0)).toDate();
    QSqlQuery pos = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} < {} AND row_deleted = %1",
                                        F::auftragdetail::adt_dldate, F::auftragdetail::kTable,
                                        F::auftragdetail::adt_naufid, F::auftragdetail::adt_ngeliefert,
                                        F::auftragdetail::adt_nmenge)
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
    db::Cursor& doc = session.openTable(F::auftrag::kTable, QStringLiteral("liefertermin_auftrag"),
                                        db::OpenSpec::byKey(F::auftrag::auf_nid, naufid));
    bool changed = false;
    if (doc.first() && !doc.eof() && doc.value(F::auftrag::auf_dldate).toDate() != d.date) {
        doc.setValue(F::auftrag::auf_dldate, db::Value(d.date));
        const db::CommitResult r = session.commit(doc);
        if (!r.ok)
            throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
        changed = true;
    }
    session.close(QStringLiteral("liefertermin_auftrag"));
    return changed;
}

}  // namespace mivo::frame
