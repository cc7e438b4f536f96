/*
 * Works out the production dates of a position's target times by walking back from the delivery
 * date, last step first. The holidays for the whole walk are read once, then each step takes its
 * buffer off the date of the step handled before it. Changed dates are set on the session's
 * buffered rows; nothing is written to the database here.
 */
#include "production/weekplan/Fertigungstermine.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::production::weekplan {

namespace S = mivo::fields::sollzeit;
namespace R = mivo::fields::artikel;
namespace H = mivo::fields::feiertag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The span turns working days into calendar days and adds 40 spare days for holidays: 10 days give
// 14 + 40 = 54. Widening to qint64 keeps the product from overflowing.
QSet<QDate> feiertageVor(db::Database& db, const QDate& bis, int tage) {
    db::FieldMeta feld{n(H::fei_ddate), db::FieldType::Date};
    const QDate von = bis.addDays(-(qint64(tage) * 7 / 5 + 40));
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} BETWEEN ? AND ? AND \"row_deleted\" = %1", H::fei_ddate, H::kTable, H::fei_ddate)
                              .arg(db.falseLiteral()),
                          {db::toStorage(db.engine(), feld, db::Value(von)), db::toStorage(db.engine(), feld, db::Value(bis))});
    QSet<QDate> out;
    while (q.next())
        out.insert(db::fromStorage(feld, q.value(0)).toDate());
    return out;
}

}  // namespace

// The start day itself is not tested, and a negative count acts as 0. One day back from a Monday
// passes Sunday and Saturday uncounted and ends on Friday, or on Thursday if that Friday is a
// holiday.
QDate werktageZurueck(const QDate& von, int tage, const QSet<QDate>& feiertage) {
    QDate d = von;
    int rest = std::max(tage, 0);
    while (d.isValid() && rest > 0) {
        d = d.addDays(-1);
        if (d.dayOfWeek() <= 5 && !feiertage.contains(d))
            --rest;
    }
    return d;
}

void soldfertBerechnen(db::DataSession& session, qint64 adtid, const QDate& liefertermin) {
    if (adtid <= 0 || !liefertermin.isValid())
        return;
    db::Database& db = session.database();
    // The position's target times: those of its calculation article, and those naming it.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ({} IN (SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1) "
                                      u"OR {} = ?) AND \"row_deleted\" = %1 ORDER BY {} DESC, {} DESC",
                                      S::sol_nid, S::sol_npos, S::sol_npuffer, S::kTable, S::sol_nartid, R::art_nid, R::kTable, R::art_nadtid,
                                      S::sol_nadtid, S::sol_npos, S::sol_nid)
                              .arg(db.falseLiteral()),
                          {adtid, adtid});
    struct Schritt {
        qint64 id;
        int puffer;
    };
    std::vector<Schritt> schritte;
    int pufferSumme = 0;
    const db::Row row(q);
    while (q.next()) {
        const int puffer = row.value(S::sol_npuffer).toInt();
        schritte.push_back({row.id(S::sol_nid), puffer});
        // Negative buffers add nothing, matching how werktageZurueck treats them; otherwise the
        // holiday span could come out too short.
        pufferSumme += std::max(puffer, 0);
    }
    if (schritte.empty())
        return;
    const QSet<QDate> feiertage = feiertageVor(db, liefertermin, pufferSumme);
    QDate termin = liefertermin;
    // `termin` carries over from step to step: delivery on a Friday with buffers 2 and 1, last
    // step first, gives Wednesday and then Tuesday, holidays aside.
    for (const Schritt& s : schritte) {
        termin = werktageZurueck(termin, s.puffer, feiertage);
        db::Cursor& c = sales::puffer::zeile(session, S::kTable, s.id);
        // An equal date is not set again, so unchanged rows are left alone.
        if (c.value(n(S::sol_dfert)).toDate() != termin)
            c.setValue(n(S::sol_dfert), termin);
    }
}

}  // namespace mivo::production::weekplan
