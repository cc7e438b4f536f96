/*
 * Computes in one pass over an address's payments how many days after the document date it pays on
 * average, and compares that with the longest term among the same documents.
 */
#include "masters/Zahlungsziel.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <algorithm>
#include <QSqlQuery>
#include <QVariant>

namespace mivo::masters {

namespace ZA = mivo::fields::zahlungen;
namespace AU = mivo::fields::auftrag;

namespace {

// SQLite hands dates over as text, PostgreSQL as dates; the empty date counts as none.
QDate datum(const QVariant& v) {
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    // Year 1 is treated as no date, so such a row is skipped and does not add centuries to the
    // sum.
    return d.isValid() && d.year() > 1 ? d : QDate();
}

}  // namespace

Zahlungsverhalten durchschnittlichesZahlungsziel(db::Database& db, qint64 adrId) {
    const QString sql = db::sqlText(u"SELECT z.{}, a.{}, a.{} FROM {} z JOIN {} a ON a.{} = z.{} "
                                    "WHERE z.{} = ? AND z.\"row_deleted\" = %1 AND a.\"row_deleted\" = %1",
                                    ZA::zah_ddatum, AU::auf_deing, AU::auf_nnetto, ZA::kTable, AU::kTable, AU::auf_nid,
                                    ZA::zah_naufid, ZA::zah_nadrid)
                            .arg(db.falseLiteral());
    QSqlQuery q = db.exec(sql, {adrId});
    qint64 summe = 0;
    int anzahl = 0;
    double ziel = 0;
    while (q.next()) {
        const QDate bezahlt = datum(q.value(0));
        const QDate beleg = datum(q.value(1));
        if (!bezahlt.isValid() || !beleg.isValid())
            continue;
        // Each payment counts once, so a document paid in two parts enters twice. Payment before
        // the document date gives negative days and lowers the mean.
        summe += beleg.daysTo(bezahlt);
        ++anzahl;
        ziel = std::max(ziel, q.value(2).toDouble());
    }
    Zahlungsverhalten z;
    // Leaves tage empty and avoids a division by zero.
    if (anzahl == 0)
        return z;
    z.tage = double(summe) / anzahl;
    // Payments after 10 and 20 days give a mean of 15; with terms of 14 and 30 days the limit is
    // 30, so ueberZiel stays false. A mean equal to the limit is not over it.
    z.ueberZiel = *z.tage > ziel;
    return z;
}

}  // namespace mivo::masters
