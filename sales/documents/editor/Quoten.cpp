#include "sales/documents/editor/Quoten.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace {
namespace Q = mivo::fields::auftragquoten;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

bool positionenQuotiert(db::Database& database, qint64 aufnid) {
    static const QString sql = db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} <> 0 AND ", Q::kTable, Q::auq_naufid, Q::auq_nadtid);
    return database.read(sql + db::liveRows(database), {aufnid}, [](QSqlQuery& q) { return q.next(); });
}

QString positionenQuotiertText() {
    return QStringLiteral("Es wurden Positionen diese Auftrages einzeln quotiert\nDaher ist eine auftragsweise Quotierung nicht mehr zulässig");
}

db::Cursor& belegQuoten(db::DataSession& session, qint64 aufnid) {
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} = 0", Q::auq_naufid, Q::auq_nadtid);
    spec.params = {aufnid};
    spec.order = n(Q::auq_njahr) + QLatin1Char(',') + n(Q::auq_nmonat);
    if (db::Cursor* offen = session.cursor(n(kQuoten))) {
        if (!offen->hasPendingChanges())
            offen->requery(spec);
        return *offen;
    }
    return session.openTable(n(Q::kTable), n(kQuoten), spec);
}

}  // namespace mivo::sales
