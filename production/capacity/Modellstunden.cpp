/*
 * Answers how many hours a person or machine has on a day. The constructor collects the persons
 * whose shift entries may touch the period; person() sends these through the day-by-day lookup and
 * takes the others from their own model, the path machines use too. Both ways end in stunden(),
 * where holidays become 0.
 */
#include "production/capacity/Modellstunden.h"

#include "platform/db/SqlText.h"
#include "production/capacity/Abfrage.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <cstdlib>

namespace mivo::production::capacity {

namespace {
namespace SCH = mivo::fields::schicht;
}

Modellstunden::Modellstunden(db::Database& db, const QDate& von, const QDate& bis, const QList<qint64>& personen) : abfrage_(db) {
    // Without persons or with an invalid date the set stays empty, and person() then uses the own
    // model for everyone.
    if (personen.isEmpty() || !von.isValid() || !bis.isValid())
        return;
    // weekNumber() supplies the ISO week-year, which can differ from the calendar year: 30.12.2024
    // gives 2025.
    int jahrVon = 0, jahrBis = 0;
    von.weekNumber(&jahrVon);
    bis.weekNumber(&jahrBis);
    // A superset is enough: those found go the exact way.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} <> 0 AND (({} >= ? AND {} <= ?) OR ({} >= ? AND {} <= ?)) AND ",
                                      SCH::sch_nperid, SCH::kTable, SCH::sch_nazeid, SCH::sch_dtag, SCH::sch_dtag, SCH::sch_njahr,
                                      SCH::sch_njahr) +
                              lebt(db),
                          {von, bis, jahrVon, jahrBis});
    const QSet<qint64> gefragt(personen.begin(), personen.end());
    while (q.next())
        if (const qint64 p = q.value(0).toLongLong(); gefragt.contains(p))
            mitSchicht_.insert(p);
}

double Modellstunden::stunden(int art, const time::Tagzeile& zeile) {
    return time::istFeiertagsart(art) ? 0.0 : zeile.stunden;
}

double Modellstunden::ausModell(qint64 modell, const QDate& tag) {
    const time::Arbeitsmodell& m = abfrage_.modell(modell);
    const auto [art, zeile] = time::tageszeileWaehlen(m, tag, abfrage_.istFeiertag(tag));
    // The chosen row can be negative or lie beyond the model's rows; such a day counts 0 hours.
    if (zeile < 0 || zeile >= int(m.zeilen.size()))
        return 0;
    return stunden(art, m.zeilen[std::size_t(zeile)]);
}

double Modellstunden::person(qint64 person, qint64 eigenesModell, const QDate& tag) {
    if (mitSchicht_.contains(person)) {
        const time::Tagesmodell t = abfrage_.wotag(tag, {}, person);
        return stunden(t.art, t.zeile());
    }
    return ausModell(eigenesModell, tag);
}

double Modellstunden::maschine(qint64 modell, const QDate& tag) { return ausModell(modell, tag); }

}  // namespace mivo::production::capacity
