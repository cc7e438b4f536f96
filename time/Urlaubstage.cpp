/*
 * Counts vacation days per person and date from the booked hours. Bookings are read in blocks of
 * persons and summed by date, the dates are then regrouped so that the model hours are fetched
 * date by date, and finally the hours of each date are weighed against the model hours to give its
 * share of a day. The single-person form runs through the same path, so both give the same
 * figures.
 */
#include "time/Urlaubstage.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Abwesenheit.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"

#include <QMap>
#include <QSqlQuery>

namespace mivo::time {

namespace ist = fields::istzeit;
namespace kos = fields::kostst;
namespace azi = fields::arbeitszeitist;

namespace {
// A date-time is cut to its date first, so bookings at different times of one day fall under the
// same key.
QDate alsDatum(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}
}  // namespace

// An empty person list, an invalid date or a reversed range gives an empty result without a query.
// Persons without vacation bookings have no entry in the hash. The ids should be distinct: one
// repeated in two blocks would have its hours added twice.
QHash<qint64, std::vector<Urlaubstag>> urlaubstage(db::Database& db, Modellabfrage& abfrage, const QList<qint64>& personen,
                                                   const QDate& von, const QDate& bis, const Urlaubsbuchungen& wahl) {
    QHash<qint64, std::vector<Urlaubstag>> out;
    if (personen.isEmpty() || !von.isValid() || !bis.isValid() || bis < von)
        return out;
    const QString nein = db.falseLiteral();
    // A cost centre id above 0 takes precedence over the flag, and the flag over kind 2. Only the
    // first form has a placeholder, which is why its value is bound conditionally below.
    const QString art = wahl.kostenstelle > 0 ? db::sqlText(u"k.{} = ?", kos::kos_nid)
                        : wahl.nachKennzeichen ? db::sqlText(u"k.{} = ", kos::kos_lurlaub) + db.trueLiteral()
                                               : db::sqlText(u"k.{} = 2", kos::kos_ntyp);
    const QString arbeitstag =
        wahl.nurMitArbeitstag ? db::sqlText(u" JOIN {} a ON a.{} = i.{} AND a.\"row_deleted\" = %1", azi::kTable, azi::azi_nid, ist::ist_naziid).arg(nein)
                              : QString();
    // Per person and date; the bookings of one date are summed before the date is counted.
    QHash<qint64, QMap<QDate, double>> stunden;
    constexpr qsizetype kBlock = 500;
    for (qsizetype i = 0; i < personen.size(); i += kBlock) {
        // The values must follow the order of the placeholders in the statement: the two moments,
        // the optional cost centre, then the persons. The upper bound is the next day's 00:00,
        // exclusive, so a booking at 18:30 on the last day still counts.
        QVariantList werte{stempel(von), stempel(bis.addDays(1))};
        if (wahl.kostenstelle > 0)
            werte << wahl.kostenstelle;
        // Blocks keep the number of placeholders per statement bounded: 1200 persons make three
        // queries of 500, 500 and 200.
        const qsizetype n = std::min(personen.size() - i, kBlock);
        for (qsizetype j = i; j < i + n; ++j)
            werte << personen[j];
        const QString sql =
            db::sqlText(u"SELECT i.{}, i.{}, i.{} FROM {} i JOIN {} k ON k.{} = i.{} AND k.\"row_deleted\" = %1", ist::ist_nperid,
                        ist::ist_ddatum, ist::ist_nte, ist::kTable, kos::kTable, kos::kos_nid, ist::ist_nkosid2)
                .arg(nein) +
            arbeitstag + db::sqlText(u" WHERE i.{} >= ? AND i.{} < ? AND i.\"row_deleted\" = %1 AND ", ist::ist_ddatum, ist::ist_ddatum).arg(nein) +
            art + db::sqlText(u" AND i.{} IN (", ist::ist_nperid) + db::placeholders(n) + QLatin1Char(')');
        QSqlQuery q = db.exec(sql, werte);
        while (q.next())
            stunden[q.value(0).toLongLong()][alsDatum(q.value(1))] += q.value(2).toDouble();
    }
    // The model hours once per date for every person with vacation on it.
    QMap<QDate, QList<qint64>> jeDatum;
    for (auto p = stunden.cbegin(); p != stunden.cend(); ++p)
        for (auto d = p->cbegin(); d != p->cend(); ++d)
            jeDatum[d.key()] << p.key();
    QHash<QPair<qint64, QDate>, double> modell;
    for (auto d = jeDatum.cbegin(); d != jeDatum.cend(); ++d) {
        // The date's persons are handed over together before the single wotag calls; for one
        // person that step is skipped.
        if (d->size() > 1)
            abfrage.personenVorrat(*d, d.key());
        for (qint64 p : *d)
            modell.insert({p, d.key()}, abfrage.wotag(d.key(), {}, p).zeile().stunden);
    }
    for (auto p = stunden.cbegin(); p != stunden.cend(); ++p) {
        std::vector<Urlaubstag>& tage = out[p.key()];
        for (auto d = p->cbegin(); d != p->cend(); ++d) {
            // The sum is rounded before it is weighed, so that binary residue from adding bookings
            // cannot tip the comparison with the model hours.
            const double h = runden2(d.value());
            tage.push_back({d.key(), h, urlaubstagAnteil(h, modell.value({p.key(), d.key()}))});
        }
    }
    return out;
}

std::vector<Urlaubstag> urlaubstage(db::Database& db, Modellabfrage& abfrage, qint64 person, const QDate& von, const QDate& bis,
                                    const Urlaubsbuchungen& wahl) {
    // value() yields an empty list when the person has no vacation in the range.
    return urlaubstage(db, abfrage, QList<qint64>{person}, von, bis, wahl).value(person);
}

double summeTage(const std::vector<Urlaubstag>& tage) {
    double n = 0;
    for (const Urlaubstag& t : tage)
        n += t.tage;
    return n;
}

}  // namespace mivo::time
