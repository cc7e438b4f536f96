/*
 * Links the tasks of an address's contacts to the address and lists the address's tasks. The list
 * finds the contacts' tasks through auf_nadrid2, so aktivitaetenAnhaengen has to run before
 * curaufgabenFuellen for new ones to appear.
 */
#include "masters/AdressAktivitaeten.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::masters {

namespace AF = mivo::fields::aufgaben;
namespace AD = mivo::fields::adresse;

void aktivitaetenAnhaengen(db::DataSession& session, qint64 adresse) {
    db::Database& db = session.database();
    const QString kontakte = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = ", AD::adr_nid, AD::kTable,
                                         AD::adr_nadrid) +
                             db.falseLiteral();
    // The NULL test is needed because NULL <> ? is not true in SQL. Rows already set to this
    // address are left alone, so a repeated call changes nothing; a different value is
    // overwritten.
    session.updateWhere(QString::fromLatin1(AF::kTable), {{QString::fromLatin1(AF::auf_nadrid2), adresse}},
                        db::sqlText(u"{} IN (", AF::auf_nadrid) + kontakte +
                            db::sqlText(u") AND ({} IS NULL OR {} <> ?)", AF::auf_nadrid2, AF::auf_nadrid2),
                        {adresse, adresse});
}

db::Cursor& curaufgabenFuellen(db::DataSession& session, qint64 adresse) {
    db::Database& db = session.database();
    const QString f = db.falseLiteral();
    // The two maxima are independent: tasks 41 at 14:00 and 57 at 09:00 with the same date and
    // subject give one row with nr 57 and uhrzeit 14:00.
    const QString gruppen =
        db::sqlText(u"SELECT MAX({}) AS nr, MAX({}) AS uhrzeit FROM {} WHERE ({} = ? OR {} = ?) AND {} < 900 "
                    u"AND row_deleted = %1 GROUP BY {}, {}",
                    AF::auf_nid, AF::auf_ctime, AF::kTable, AF::auf_nadrid, AF::auf_nadrid2, AF::auf_ntyp, AF::auf_ddate,
                    AF::auf_cbetreff)
            .arg(f);
    // Joining back on nr takes the remaining columns from that one task, which the grouping alone
    // could not deliver.
    const QString sql = db::sqlText(u"SELECT t.{} AS {}, g.nr AS nr, t.{} AS {}, g.uhrzeit AS uhrzeit, t.{} AS text, "
                                    u"t.{} AS erledigt FROM (",
                                    AF::auf_lemailhatanhang, AF::auf_lemailhatanhang, AF::auf_ddate, AF::auf_ddate,
                                    AF::auf_cbetreff,
                                    AF::auf_lerledigt) +
                        gruppen + db::sqlText(u") g JOIN {} t ON t.{} = g.nr ORDER BY t.{} DESC, g.nr DESC", AF::kTable,
                                              AF::auf_nid, AF::auf_ddate);
    return session.select(QStringLiteral("curaufgaben"), sql, {adresse, adresse});
}

}  // namespace mivo::masters
