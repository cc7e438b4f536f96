/*
 * Reads one person's bookings of a period and prices each one's hours four ways. The person record
 * gives the sheet name and the fallback wages, the dated wages are loaded next, and a single
 * joined query then delivers the bookings. Each row is priced while it is read and added to the
 * totals in the same pass, so both wage sources have to be loaded before that query runs.
 */
#include "time/accounts/Buchungsblatt.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Loehne.h"
#include "time/Zeittext.h"

#include <QSqlQuery>

namespace mivo::time::accounts {

namespace per = fields::person;
namespace kos = fields::kostst;
namespace ist = fields::istzeit;
namespace azi = fields::arbeitszeitist;
namespace arb = fields::arbeitsschritte;

namespace {
// Where the driver's value does not convert, the first 19 characters are parsed as text, which
// drops fractions of a second. The result is invalid if that fails too.
QDateTime alsZeitpunkt(const QVariant& v) {
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d : QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
}  // namespace

Buchungsblatt buchungsblattLesen(db::Database& db, qint64 person, const QDate& von, const QDate& bis) {
    Buchungsblatt b;
    double personKalk = 0, personLohn = 0;
    db.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", per::per_cname, per::per_nkalk, per::per_nstlohn, per::kTable,
                        per::per_nid),
            {person}, [&](QSqlQuery& q) {
                if (q.next()) {
                    b.name = (QStringLiteral("Eingabe_") + q.value(0).toString().left(20)).trimmed();
                    personKalk = q.value(1).toDouble();
                    personLohn = q.value(2).toDouble();
                }
                return 0;
            });
    // Empty only when no person record was found; the wages then stay 0 as well.
    if (b.name.isEmpty())
        b.name = QStringLiteral("Eingabe_");
    // The dated wages are read once; at most one period covers a date (overlaps are refused
    // when they are entered), so a booking is never listed once per period.
    const std::vector<time::Lohnzeitraum> zeitraeume = time::lohnzeitraeume(db, person);
    // The inner joins drop a booking that lacks one of the three partners, and the deleted flag is
    // tested on all four tables, so a deleted cost centre hides its bookings too.
    const QString sql =
        db::sqlText(u"SELECT i.{}, k.{}, i.{}, s.{}, s.{}, s.{}, i.{} FROM {} i JOIN {} k ON k.{} = i.{} "
                    u"JOIN {} s ON s.{} = i.{} JOIN {} a ON a.{} = i.{} WHERE i.{} = ? AND i.{} >= ? AND i.{} < ? "
                    u"AND i.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1 AND s.\"row_deleted\" = %1 "
                    u"AND a.\"row_deleted\" = %1 ORDER BY i.{}, i.{}",
                    ist::ist_ddatum, kos::kos_nr, ist::ist_nte, arb::arb_cbez, arb::arb_nstdsatz, arb::arb_nstdsatz2,
                    ist::ist_mbem, ist::kTable, kos::kTable, kos::kos_nid, ist::ist_nkosid, arb::kTable, arb::arb_nid,
                    ist::ist_narbid, azi::kTable, azi::azi_nid, ist::ist_naziid, ist::ist_nperid, ist::ist_ddatum,
                    ist::ist_ddatum, ist::ist_ddatum, ist::ist_nid)
            .arg(db.falseLiteral());
    // The upper bound is the day after `bis` and exclusive, so bookings late on the last day still
    // count.
    db.read(sql, {person, stempel(von), stempel(bis.addDays(1))}, [&](QSqlQuery& q) {
        while (q.next()) {
            Buchungszeile z;
            z.zeitpunkt = alsZeitpunkt(q.value(0));
            z.kostenstelle = q.value(1).toString().trimmed();
            z.stunden = q.value(2).toDouble();
            z.arbeitsschritt = q.value(3).toString().trimmed();
            // Set anew for each booking, so that a wage period found for one row does not carry
            // over to the next.
            double kalk = personKalk, lohn = personLohn;
            for (const time::Lohnzeitraum& l : zeitraeume)
                if (time::deckt(l, z.zeitpunkt.date())) {
                    kalk = l.kalk;
                    lohn = l.stlohn;
                    break;
                }
            z.kalkLohn = runden2(z.stunden * kalk);
            z.stundenlohn = runden2(z.stunden * lohn);
            // Both rates come from the work step, so the dated wages have no influence on them.
            z.satz = runden2(z.stunden * q.value(4).toDouble());
            z.satzIntern = runden2(z.stunden * q.value(5).toDouble());
            z.bemerkung = q.value(6).toString().remove(QLatin1Char('\r'));
            // The totals add the rounded amounts and so match the rows: three bookings of 0.25 h
            // at 10.11 give 2.53 each and 7.59 in total, while 0.75 h at once would give 7.58.
            b.summe.stunden += z.stunden;
            b.summe.kalkLohn += z.kalkLohn;
            b.summe.stundenlohn += z.stundenlohn;
            b.summe.satz += z.satz;
            b.summe.satzIntern += z.satzIntern;
            b.zeilen.push_back(std::move(z));
        }
        return 0;
    });
    // Removes the binary residue that adding many two-decimal values leaves behind.
    for (double* w : {&b.summe.stunden, &b.summe.kalkLohn, &b.summe.stundenlohn, &b.summe.satz, &b.summe.satzIntern})
        *w = runden2(*w);
    return b;
}

}  // namespace mivo::time::accounts
