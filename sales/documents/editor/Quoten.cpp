/*
 * Opens a document's own monthly quotas for editing and checks them before they are stored.
 * Document quotas and position quotas share one table and differ in `auq_nadtid`, which is 0 for
 * the document's own. belegQuoten fills the session cursor that belegQuotenFehler later looks up
 * under the same alias.
 */
#include "sales/documents/editor/Quoten.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace {
namespace Q = mivo::fields::auftragquoten;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

bool positionenQuotiert(db::Database& database, qint64 aufnid) {
    // The statement is built once, while the live-row condition is added at each call because it
    // depends on the database passed in.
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
        // Requerying is limited to a cursor without edits, since reloading would replace the rows
        // the user is working on.
        if (!offen->hasPendingChanges())
            offen->requery(spec);
        return *offen;
    }
    return session.openTable(n(Q::kTable), n(kQuoten), spec);
}

bool monatGueltig(int monat) { return monat >= 1 && monat <= 12; }
bool jahrGueltig(int jahr) { return jahr >= 1900 && jahr <= 4000; }

// Rows are checked in cursor order and the first error found is returned; the total is judged
// after the last row.
std::optional<QString> quotenFehler(const db::Cursor& c, const char* monat, const char* jahr, const char* proz, const QString& ueber100) {
    const int m = c.fieldIndex(n(monat)), j = c.fieldIndex(n(jahr)), p = c.fieldIndex(n(proz));
    db::Decimal summe(0);
    for (int r = 0; r < c.rowCount(); ++r) {
        if (!c.isVisible(r))
            continue;
        if (!monatGueltig(int(c.value(r, m).toInt())))
            return QStringLiteral("ungültiger Monat");
        if (!jahrGueltig(int(c.value(r, j).toInt())))
            return QStringLiteral("ungültiges Jahr");
        const db::Decimal prozent = c.value(r, p).toDecimal();
        if (prozent.sign() < 0)
            return QStringLiteral("Negative Quoten sind nicht zulässig");
        // The sum runs over all visible rows, not per year: 60 in one year and 40 in the next give
        // 100 and pass, 60 and 41 give 101 and return `ueber100`.
        summe = plus(summe, prozent);
    }
    if (summe > db::Decimal(100))
        return ueber100;
    return std::nullopt;
}

std::optional<QString> belegQuotenFehler(db::DataSession& session) {
    const db::Cursor* c = session.cursor(n(kQuoten));
    if (!c || !c->hasPendingChanges())
        return std::nullopt;
    return quotenFehler(*c, Q::auq_nmonat, Q::auq_njahr, Q::auq_nproz);
}

}  // namespace mivo::sales
