/*
 * Finds the documents linked to one another through auf_ndach and reads a field from the member of
 * a given kind. The search first climbs from the starting document to its root and then descends
 * from every document found, so side branches are included as well. getvalue goes through that
 * family in ascending id order with one query per member.
 */
#include "sales/documents/Auftragsfamilie.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <set>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

std::vector<qint64> suche_auftraege(db::Database& database, qint64 naufid) {
    const QString live = QStringLiteral(" AND \"row_deleted\" = ") + database.falseLiteral();
    const QString up = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_ndach, A::kTable, A::auf_nid) + live;
    const QString down = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nid, A::kTable, A::auf_ndach) + live;
    std::set<qint64> seen;
    std::vector<qint64> queue;
    // Climbs until a document has no predecessor (0 or NULL) or an id comes up twice. An id is
    // added before its row is read, so a deleted predecessor still appears in the result, but the
    // climb ends there.
    for (qint64 id = naufid; id != 0 && seen.insert(id).second;) {
        queue.push_back(id);
        QSqlQuery q = database.exec(up, {id});
        id = q.next() ? q.value(0).toLongLong() : 0;
    }
    // With 20 and 40 made from 10, and 30 made from 20, a start at 30 climbs to 20 and 10; the
    // descent from 10 then adds 40, giving 10, 20, 30, 40.
    while (!queue.empty()) {
        const qint64 id = queue.back();
        queue.pop_back();
        QSqlQuery q = database.exec(down, {id});
        while (q.next()) {
            const qint64 child = q.value(0).toLongLong();
            if (seen.insert(child).second)
                queue.push_back(child);
        }
    }
    return {seen.begin(), seen.end()};
}

db::Value getvalue(db::DataSession& session, qint64 naufid, int nstatus, const QString& feld) {
    const db::FieldMeta* f = session.tableMeta(QString::fromUtf8(A::kTable)).field(feld.trimmed().toLower());
    if (!f) {
        frame::basemsgbox(QStringLiteral("Das Feld \"%1\" gibt es bei den Belegen nicht.").arg(feld.trimmed()),
                          frame::IconStop, QStringLiteral("Beleg"));
        return {};
    }
    db::Database& database = session.database();
    // The name was checked against the layout above; only then is it quoted into the SQL.
    const QString sql = db::sqlText(u"SELECT \"%1\" FROM {} WHERE {} = ? AND \"row_deleted\" = %2 AND {} = ?",
                                    A::kTable, A::auf_nstatus, A::auf_nid)
                            .arg(f->name, database.falseLiteral());
    // The first live member of the kind decides, even when its field is NULL; later members are
    // not asked.
    for (const qint64 id : suche_auftraege(database, naufid)) {
        QSqlQuery q = database.exec(sql, {nstatus, id});
        if (q.next())
            return db::fromStorage(*f, q.value(0));
    }
    return db::Value::empty(f->type);
}

}  // namespace mivo::sales
