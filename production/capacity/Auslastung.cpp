/*
 * Builds the daily load of a group of persons from three sources: planned minutes, booked hours
 * and the hours of their time models. The caller first settles the list of persons, then asks for
 * a month or an ISO week. The month is the basic unit; a week is cut out of one or two month
 * results. Planned and actual hours are collected per date first and then joined with the capacity
 * in one loop over the days.
 */
#include "production/capacity/Auslastung.h"

#include "platform/db/SqlText.h"
#include "production/capacity/Abfrage.h"
#include "production/capacity/Modellstunden.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace mivo::production::capacity {

namespace {
namespace PT = mivo::fields::persontaetig;
namespace P = mivo::fields::person;
namespace T = mivo::fields::tagplan;
namespace I = mivo::fields::istzeit;
}  // namespace

// A chosen worker wins over the group and is returned without a query. With neither given the list
// is empty, for which auslastung returns no days.
QList<qint64> auslastungPersonen(db::Database& db, qint64 werker, qint64 gruppe) {
    QList<qint64> out;
    if (werker > 0) {
        out << werker;
        return out;
    }
    if (gruppe <= 0)
        return out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", PT::pet_nperid, PT::kTable, PT::pet_ntatid) + lebt(db) +
                              db::sqlText(u" ORDER BY {}", PT::pet_nid),
                          {gruppe});
    // A person may be assigned to the group more than once; the first assignment sets the place,
    // and empty person fields, which read as 0, are dropped.
    while (q.next())
        if (const qint64 p = q.value(0).toLongLong(); p > 0 && !out.contains(p))
            out << p;
    return out;
}

QList<qint64> allePersonen(db::Database& db) {
    QList<qint64> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", P::per_nid, P::kTable) + lebt(db) + db::sqlText(u" ORDER BY {}", P::per_nid));
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// The list should name a person once: the capacity loop walks the list and would add a repeated id
// twice, while planned and actual hours test against a set.
std::vector<Lasttag> auslastung(db::Database& db, const QList<qint64>& personen, const QDate& datum) {
    std::vector<Lasttag> out;
    if (!datum.isValid() || personen.isEmpty())
        return out;
    const QDate von(datum.year(), datum.month(), 1);
    const QDate bis = von.addMonths(1);  // not included
    const QSet<qint64> gefragt(personen.begin(), personen.end());
    QHash<QDate, double> geplant, ist;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} >= ? AND {} < ? AND ", T::tag_dfert, T::tag_nsoll2,
                                          T::tag_nperid1, T::tag_nperid2, T::tag_nperid3, T::tag_nperid4, T::kTable, T::tag_dfert,
                                          T::tag_dfert) +
                                  lebt(db),
                              {von, bis});
        while (q.next()) {
            // A set, so a person entered in two of the four fields of one plan counts once. A plan
            // of 90 minutes naming two requested persons adds 2 * 90 / 60 = 3 hours.
            QSet<qint64> genannt;
            for (int i = 2; i <= 5; ++i)
                if (const qint64 p = q.value(i).toLongLong(); gefragt.contains(p))
                    genannt.insert(p);
            geplant[q.value(0).toDate()] += double(genannt.size()) * q.value(1).toDouble() / 60.0;
        }
    }
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} >= ? AND {} < ? AND ", I::ist_nperid, I::ist_ddatum, I::ist_nte,
                                          I::kTable, I::ist_ddatum, I::ist_ddatum) +
                                  lebt(db),
                              {time::stempel(von), time::stempel(bis)});
        // Bookings carry a time of day, so it is cut off to find the day; the value is already in
        // hours and is not divided.
        while (q.next())
            if (gefragt.contains(q.value(0).toLongLong()))
                ist[zeitpunkt(q.value(1)).date()] += q.value(2).toDouble();
    }
    // Holds live persons only. A requested person missing here adds no capacity, though plans and
    // bookings still count.
    QHash<qint64, qint64> modelle;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", P::per_nid, P::per_nazeid, P::kTable) + lebt(db));
        while (q.next())
            if (gefragt.contains(q.value(0).toLongLong()))
                modelle.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    // Gets the last day of the month itself, unlike the queries above, whose upper bound is
    // excluded.
    Modellstunden stunden(db, von, bis.addDays(-1), personen);
    for (QDate d = von; d < bis; d = d.addDays(1)) {
        Lasttag t;
        t.tag = d;
        for (qint64 p : personen)
            if (modelle.contains(p))
                t.kapazitaet += stunden.person(p, modelle.value(p), d);
        t.kapazitaet = runden2(t.kapazitaet);
        t.ist = runden2(ist.value(d));
        t.geplant = runden2(geplant.value(d));
        t.bezeichnung = QString::number(d.day());
        out.push_back(t);
    }
    return out;
}

std::vector<Lasttag> auslastungWoche(db::Database& db, const QList<qint64>& personen, int kw, int jahr) {
    // The Monday of the week: 4 January always lies in week 1.
    const QDate vierter(jahr, 1, 4);
    // For week 10 of 2024, 4 January is a Thursday, so 1 - 4 + 63 = 60 days lead to Monday 4
    // March.
    const QDate montag = vierter.addDays(1 - vierter.dayOfWeek() + 7 * (kw - 1));
    int isoJahr = 0;
    // Converting back exposes a week the year lacks: week 53 of 2023 would begin on 1 January
    // 2024, which is week 1 of 2024.
    if (kw < 1 || !montag.isValid() || montag.weekNumber(&isoJahr) != kw || isoJahr != jahr)
        return {};
    const QDate sonntag = montag.addDays(6);
    std::vector<Lasttag> monat = auslastung(db, personen, montag);
    // The two months share no day, and appending the later one keeps the days in order for the
    // filter below.
    if (sonntag.month() != montag.month())
        for (Lasttag& t : auslastung(db, personen, sonntag))
            monat.push_back(std::move(t));
    std::vector<Lasttag> out;
    for (Lasttag& t : monat)
        if (t.tag >= montag && t.tag <= sonntag)
            out.push_back(std::move(t));
    return out;
}

}  // namespace mivo::production::capacity
