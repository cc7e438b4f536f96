/*
 * Turns time bookings into the data of the person lists: who is present or absent on a day, who
 * came late in a month, and which days lack bookings or miss their target hours. Attendance and
 * lateness both start from bookings(), which loads a span of days with one query, and then work in
 * memory. forgottenBookings() goes by the day records instead and runs its own queries. It and
 * lateArrivals() call the WorkDayQuery they are given without testing it, so a caller must first
 * check that workDayQuery() returned a callable one. lateToleranceSeconds() and forgottenPeriod()
 * turn settings into the tolerance and the period that those two take. The database is only read
 * here, and these functions keep no results between calls.
 */
#include "navigator/lists/PersonDayData.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"
#include "navigator/lists/ListCaseParts.h"

#include <QSet>
#include <QSqlQuery>
#include <memory>

namespace mivo::navigator::lists {

namespace F = mivo::fields;
namespace I = F::istzeit;
namespace Z = F::arbeitszeitist;
namespace T = F::tagplan;
namespace P = F::person;

namespace {

// Booking kinds as this code sorts them: 1 to 6 are work steps, 7 come, 8 go, and 9 upwards
// absences. The range tests below rely on this order.
constexpr int kCome = 7;
constexpr int kGo = 8;

QDate dateOf(const QVariant& v) { return readMoment(v).date(); }

// One row of bookings(), with joins and null values already resolved, so that the evaluations need
// no further query per booking.
struct Booking {
    qint64 id = 0;
    qint64 person = 0;
    int kind = 0;
    QDateTime at;
    QDateTime created;
    QString plant;
    bool onOrder = false;
    bool counts = true;  // a go booking counts only with a finished day record or none
};

// The live bookings of the days [from, to], oldest first.
std::vector<Booking> bookings(db::Database& db, const QDate& from, const QDate& to) {
    // The false literal fills every %1, both for the deleted marks and inside the joins. Testing
    // the mark of a joined table in its ON clause keeps a booking whose day record or plant is
    // deleted; in WHERE the same test would drop the booking.
    const QString live = db.falseLiteral();
    const QString text =
        db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, w.{}, i.{}, i.{}, i.{}, z.{}, z.{} FROM {} i "
                    "LEFT JOIN {} z ON z.{} = i.{} AND z.\"row_deleted\" = %1 "
                    "LEFT JOIN {} w ON w.{} = i.{} AND w.\"row_deleted\" = %1 "
                    "WHERE i.\"row_deleted\" = %1 AND i.{} >= ? AND i.{} < ? ORDER BY i.{}, i.{}, i.{}",
                    I::ist_nid, I::ist_nperid, I::ist_nart, I::ist_ddatum, I::ist_derst, F::werk::wer_cbez, I::ist_nadtid,
                    I::ist_naufid, I::ist_naziid, Z::azi_nid, Z::azi_cbis, I::kTable, Z::kTable, Z::azi_nid, I::ist_naziid,
                    F::werk::kTable, F::werk::wer_nid, I::ist_nwerid, I::ist_ddatum, I::ist_ddatum, I::ist_ddatum, I::ist_derst,
                    I::ist_nid)
            .arg(live);
    std::vector<Booking> out;
    // The range is half open: from 00:00 of the first day up to, but without, 00:00 of the day
    // after `to`. For 4 to 5 March it ends before 6 March 00:00, so a booking at 23:59:59 on the
    // 5th is included.
    QSqlQuery q = db.exec(text, {stamp(QDateTime(from, QTime(0, 0))), stamp(QDateTime(to.addDays(1), QTime(0, 0)))});
    while (q.next()) {
        Booking b;
        // The indexes follow the order of the SELECT list; a column added in the middle shifts all
        // those after it.
        b.id = q.value(0).toLongLong();
        b.person = q.value(1).toLongLong();
        b.kind = q.value(2).toInt();
        b.at = readMoment(q.value(3));
        b.created = readMoment(q.value(4));
        b.plant = q.value(5).toString().trimmed();
        b.onOrder = q.value(6).toLongLong() > 0 || q.value(7).toLongLong() > 0;
        // The id of the joined record is null when the booking names a record that is deleted or
        // gone. Such a booking is treated like one that names none.
        const bool noDayRecord = q.value(8).toLongLong() == 0 || q.value(9).isNull();
        // A go booking whose live day record still has an empty end time does not count. Other
        // kinds count regardless of the record.
        b.counts = b.kind != kGo || noDayRecord || !q.value(10).toString().trimmed().isEmpty();
        out.push_back(b);
    }
    return out;
}

// Later of two bookings by booking time, then by creation time.
bool later(const Booking& a, const Booking& b) { return a.at != b.at ? a.at > b.at : a.created > b.created; }

}  // namespace

// The returned function holds `db` by reference, so the database object must outlive it. The
// service is captured by value and stays usable independently of the registry it came from.
WorkDayQuery workDayQuery(db::Database& db) {
    const auto& wotag = time::zeitDienste().wotag;
    if (!wotag)
        return {};
    // An empty `time` asks for the day as a whole, as forgottenBookings() does; lateArrivals()
    // passes a clock time and gets the kind for that moment.
    return [&db, wotag](qint64 person, const QDate& day, const QString& time) {
        const time::Tagesmodell m = wotag(db, day, time, person, 0);
        return WorkDay{m.art, m.zeile().stunden};
    };
}

// Works in stages: collect the persons from plans and bookings, work out state and times for each,
// then the absence hints, and last the shifts. Persons added by the shift stage alone therefore
// keep state 0 and empty times. The result is ordered by person id, since it is read out of a map.
std::vector<Attendance> attendanceOf(db::Database& db, const QDate& day, bool withShift) {
    const QString live = db.falseLiteral();
    // The workers of the day's plans with their assembly and shift-duty marks.
    QSet<qint64> assembly, shiftDuty;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} = ?",
                                          T::tag_nperid1, T::tag_nperid2, T::tag_nperid3, T::tag_nperid4, T::tag_lmont,
                                          T::tag_lschicht, T::kTable, T::tag_dfert)
                                  .arg(live),
                              {day});
        while (q.next())
            for (int i = 0; i < 4; ++i) {
                // A plan row has up to four workers, and its two marks apply to each of them. An
                // empty slot reads as 0 and is skipped.
                const qint64 p = q.value(i).toLongLong();
                if (p <= 0)
                    continue;
                if (q.value(4).toBool())
                    assembly.insert(p);
                if (q.value(5).toBool())
                    shiftDuty.insert(p);
            }
    }
    // The following day is loaded too, because a night shift's go booking lies there. The lists
    // below hold pointers into this vector, so it must stay unchanged while they are in use.
    const std::vector<Booking> all = bookings(db, day, day.addDays(1));
    std::map<qint64, Attendance> persons;
    std::map<qint64, std::vector<const Booking*>> ofDay, nextDay;
    for (const Booking& b : all)
        (b.at.date() == day ? ofDay : nextDay)[b.person].push_back(&b);
    for (const auto& [p, list] : ofDay)
        persons[p].person = p;
    for (qint64 p : assembly)
        persons[p].person = p;
    for (qint64 p : shiftDuty)
        persons[p].person = p;
    for (auto& [p, a] : persons) {
        // For a person known only from a plan this creates an empty list, which leaves the state
        // at 0.
        const auto& list = ofDay[p];
        // The state: the latest counting come, go or absence booking of the day.
        const Booking* latest = nullptr;
        for (const Booking* b : list)
            if (b->kind >= kCome && b->counts && (!latest || later(*b, *latest)))
                latest = b;
        a.state = latest ? latest->kind : 0;
        for (const Booking* b : list)
            if (b->kind >= 1 && b->kind <= 6 && b->onOrder)
                a.onOrder = true;
        // Come and go; a person planned on assembly has no come of his own that day.
        if (assembly.contains(p))
            continue;
        // Sign-in is the earliest come of the day, while the plant is taken from the latest one.
        // With comes at 07:00 in plant A and 12:30 in plant B, the result is 07:00 and B.
        const Booking* lastCome = nullptr;
        for (const Booking* b : list)
            if (b->kind == kCome) {
                if (!a.signIn.isValid() || b->at < a.signIn)
                    a.signIn = b->at;
                if (!lastCome || later(*b, *lastCome))
                    lastCome = b;
            }
        if (!lastCome)
            continue;
        a.plant = lastCome->plant;
        auto lastGo = [](const std::vector<const Booking*>& from) {
            QDateTime t;
            for (const Booking* b : from)
                if (b->kind == kGo && b->counts && (!t.isValid() || b->at > t))
                    t = b->at;
            return t;
        };
        // A last go before the first come belongs to a shift begun the day before. With a go at
        // 06:00 and a come at 22:00, the sign-out is the last counting go of the next day, or
        // stays empty if there is none. Without a counting go today the next day is not consulted.
        const QDateTime goToday = lastGo(list);
        if (goToday.isValid())
            a.signOut = goToday >= a.signIn ? goToday : lastGo(nextDay[p]);
    }
    // How long an absence lasts: the weekdays after the day with a booking of the same kind.
    QSet<int> absenceKinds;
    // Collected first so that the second, longer booking query runs only when at least one person
    // is absent.
    for (const auto& [p, a] : persons)
        if (a.state >= 9)
            absenceKinds.insert(a.state);
    if (!absenceKinds.isEmpty()) {
        QSet<QString> booked;  // person|date|kind
        // One query covers all absent persons. Its 60 days must reach at least as far as the 40
        // days searched below, or a day that was not loaded would look like the end of an absence.
        for (const Booking& b : bookings(db, day.addDays(1), day.addDays(60)))
            booked.insert(QStringLiteral("%1|%2|%3").arg(b.person).arg(b.at.date().toString(Qt::ISODate)).arg(b.kind));
        for (auto& [p, a] : persons) {
            if (a.state < 9)
                continue;
            // The first weekday without a booking of the same kind ends the absence, and the hint
            // names the calendar day before it. For a Friday with nothing booked on Monday that is
            // the Sunday. If no such weekday turns up within 40 days, the hint stays empty.
            for (int i = 1; i <= 40; ++i) {
                const QDate d = day.addDays(i);
                if (d.dayOfWeek() >= 6)
                    continue;
                if (!booked.contains(QStringLiteral("%1|%2|%3").arg(p).arg(d.toString(Qt::ISODate)).arg(a.state))) {
                    a.hint = QStringLiteral("bis ") + d.addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
                    break;
                }
            }
        }
    }
    if (withShift) {
        namespace S = F::schicht;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} = ? AND {} = ? AND {} <> 0 "
                                          "ORDER BY {}",
                                          S::sch_nperid, S::sch_nschicht, S::kTable, S::sch_njahr, S::sch_nkw, S::sch_nschicht,
                                          S::sch_nid)
                                  .arg(live),
                              {day.year(), day.weekNumber()});
        while (q.next()) {
            // Creates the person if the earlier stages did not find one. Since the query leaves
            // out shift 0, a 0 here means not yet set, and the entry with the lowest id wins.
            Attendance& a = persons[q.value(0).toLongLong()];
            a.person = q.value(0).toLongLong();
            if (a.shift == 0)
                a.shift = q.value(1).toInt();
        }
    }
    std::vector<Attendance> out;
    for (auto& [p, a] : persons)
        out.push_back(std::move(a));
    return out;
}

// Accepts a decimal comma or point. Empty gives 179 seconds, "2,5" gives 2.5 × 60 − 1 = 149, and
// "0" or text that is no number gives 59.
int lateToleranceSeconds(const QString& setting) {
    bool ok = false;
    double minutes = QString(setting).replace(u',', u'.').trimmed().toDouble(&ok);
    if (setting.trimmed().isEmpty())
        minutes = 3;
    else if (!ok)
        minutes = 0;
    // Has to follow the fallback above, which turns unreadable text into 0 minutes.
    if (minutes == 0)
        minutes = 1;
    // Adding 0.5 before the cut rounds to whole seconds. The second taken off makes an arrival
    // exactly the full tolerance after the start count as late.
    return int(minutes * 60 + 0.5) - 1;
}

// Takes the first come of each person and day of the month and asks the model about the moment
// `toleranceSeconds` earlier. If that moment already lies inside working time, the person is late.
LateDays lateArrivals(db::Database& db, const QDate& anyDay, int toleranceSeconds, const WorkDayQuery& wotag) {
    const QDate first(anyDay.year(), anyDay.month(), 1);
    std::map<std::pair<qint64, int>, QDateTime> firstCome;
    for (const Booking& b : bookings(db, first, first.addMonths(1).addDays(-1))) {
        if (b.kind != kCome)
            continue;
        // A new entry starts as an invalid time, which the test below replaces with the first
        // booking seen.
        QDateTime& t = firstCome[{b.person, b.at.date().day()}];
        if (!t.isValid() || b.at < t)
            t = b.at;
    }
    LateDays out;
    for (const auto& [key, come] : firstCome) {
        // With 179 seconds, a come at 07:03:00 is asked as 07:00:01 and one at 07:02:00 as
        // 06:59:01. If work starts at 07:00, only the first is late.
        const QString asked = come.time().addSecs(-toleranceSeconds).toString(QStringLiteral("HH:mm:ss"));
        const int kind = wotag(key.first, come.date(), asked).kind;
        if (kind >= 1 && kind <= 8)
            out[key.first][key.second] = come.time().toString(QStringLiteral("HH:mm"));
    }
    return out;
}

// Checks every examined person on every day of the period, both ends included, and reports at most
// one finding per person and day. The stored hints follow after these and continue the same
// numbering.
std::vector<Finding> forgottenBookings(db::Database& db, const QDate& from, const QDate& to, const WorkDayQuery& wotag) {
    const QString live = db.falseLiteral();
    // The persons examined, with their entry dates.
    std::vector<std::pair<qint64, QDate>> persons;
    {
        namespace A = F::adresse;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT p.{}, a.{} FROM {} p LEFT JOIN {} a ON a.{} = p.{} AND a.\"row_deleted\" = %1 "
                                          "WHERE p.\"row_deleted\" = %1 AND p.{} = %1 AND p.{} = %1 AND p.{} = %1 ORDER BY p.{}",
                                          P::per_nid, A::adr_dekont, P::kTable, A::kTable, A::adr_nid, P::per_nadrid,
                                          P::per_lerledigt, P::per_laushilfe, P::per_lzeit, P::per_nid)
                                  .arg(live));
        while (q.next()) {
            // A missing entry date, or one in year 1, becomes an invalid date, which later means
            // that no day is ruled out as before the entry.
            const QDate entry = dateOf(q.value(1));
            persons.emplace_back(q.value(0).toLongLong(), entry.isValid() && entry.year() > 1 ? entry : QDate());
        }
    }
    // The day records of the period with their bookings, surcharge wage types left out.
    struct DayBooking {
        qint64 record = 0;
        int kind = 0;
        QString von, bis;
        double pause = 0;
    };
    std::map<std::pair<qint64, QDate>, std::vector<DayBooking>> days;
    {
        namespace L = F::lohnart;
        // The inner join drops day records that have no live booking left, so such a day is
        // treated further down as one without bookings. A booking without a wage type stays in.
        // The sort by booking date and id makes the first list element the earliest booking.
        QSqlQuery q = db.exec(
            db::sqlText(u"SELECT z.{}, z.{}, z.{}, z.{}, z.{}, z.{}, i.{} FROM {} z "
                        "INNER JOIN {} i ON i.{} = z.{} AND i.\"row_deleted\" = %1 "
                        "LEFT JOIN {} l ON l.{} = i.{} AND l.\"row_deleted\" = %1 "
                        "WHERE z.\"row_deleted\" = %1 AND z.{} >= ? AND z.{} <= ? AND (l.{} IS NULL OR l.{} = %1) "
                        "ORDER BY z.{}, z.{}, i.{}, i.{}",
                        Z::azi_nid, Z::azi_nperid, Z::azi_ddatum, Z::azi_cvon, Z::azi_cbis, Z::azi_npause, I::ist_nart, Z::kTable,
                        I::kTable, I::ist_naziid, Z::azi_nid, L::kTable, L::loh_nid, I::ist_nlohid, Z::azi_ddatum, Z::azi_ddatum,
                        L::loh_nid, L::loh_lzuschlag, Z::azi_nperid, Z::azi_ddatum, I::ist_ddatum, I::ist_nid)
                .arg(live),
            {from, to});
        while (q.next())
            days[{q.value(1).toLongLong(), dateOf(q.value(2))}].push_back(
                {q.value(0).toLongLong(), q.value(6).toInt(), q.value(3).toString().trimmed(), q.value(4).toString().trimmed(),
                 q.value(5).toDouble()});
    }
    std::vector<Finding> out;
    // The number is taken from the size before the push, so the first finding gets 1.
    auto add = [&](qint64 person, qint64 record, const QString& text, const QDate& day) {
        out.push_back({person, record, text, day, int(out.size()) + 1});
    };
    for (const auto& [person, entry] : persons) {
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            const WorkDay model = wotag(person, day, QString());
            if (time::istFeiertagsart(model.kind))
                continue;
            auto it = days.find({person, day});
            if (it == days.end()) {
                // A day without bookings is a finding only if the model expects hours and the
                // person had already entered by then.
                if (model.targetHours != 0 && (!entry.isValid() || day >= entry))
                    add(person, 0, QStringLiteral("Keine Buchungen vorhanden!"), day);
                continue;
            }
            const std::vector<DayBooking>& list = it->second;
            bool work = false, come = false, go = false;
            for (const DayBooking& b : list) {
                work = work || b.kind == 1 || b.kind == 2;
                come = come || b.kind == kCome;
                go = go || b.kind == kGo;
            }
            // Days holding only absences or other kinds need no come and go; only kinds 1 and 2
            // demand them.
            if (!work)
                continue;
            const DayBooking& firstFound = list.front();
            // On 24 and 31 December a day with neither come nor go is accepted, but one with only
            // half of the pair is still reported.
            const bool holidayEve = day.month() == 12 && (day.day() == 24 || day.day() == 31);
            if (!come && !go) {
                if (!holidayEve)
                    add(person, firstFound.record, QStringLiteral("Keine Kommt- und Geht Buchung!"), day);
            } else if (!go) {
                add(person, firstFound.record, QStringLiteral("Keine Geht-Buchung!"), day);
            } else if (!come) {
                add(person, firstFound.record, QStringLiteral("Keine Kommt-Buchung!"), day);
            } else {
                const QTime start = QTime::fromString(firstFound.von.left(5), QStringLiteral("HH:mm"));
                const QTime end = QTime::fromString(firstFound.bis.left(5), QStringLiteral("HH:mm"));
                double worked = 0;
                if (start.isValid() && end.isValid()) {
                    // An end before the start means the shift ran past midnight: 22:00 to 06:00
                    // gives −57600 + 86400 = 28800 seconds, or 8 hours. The pause is subtracted in
                    // hours. If either time is unreadable, the worked time stays 0.
                    int seconds = start.secsTo(end);
                    if (seconds < 0)
                        seconds += 24 * 3600;
                    worked = std::round((seconds / 3600.0 - firstFound.pause) * 100) / 100;
                }
                if (wotag(person, day, QString()).targetHours > worked)
                    add(person, firstFound.record, QStringLiteral("Sollzeit wurde nicht erreicht!"), day);
            }
        }
    }
    // The open mis-booking hints of the period.
    namespace B = F::fehlbuchung;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} = %1 AND {} >= ? AND {} < ? "
                                      "ORDER BY {}, {}",
                                      B::feb_nperid, B::feb_naziid, B::feb_chinweis, B::feb_twann, B::kTable, B::feb_lerledigt,
                                      B::feb_twann, B::feb_twann, B::feb_twann, B::feb_nid)
                              .arg(live),
                          {stamp(QDateTime(from, QTime(0, 0))), stamp(QDateTime(to.addDays(1), QTime(0, 0)))});
    while (q.next())
        add(q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString().trimmed(), dateOf(q.value(3)));
    return out;
}

// The order of the fallbacks matters: the end may take over the start, so the start must be
// settled first. With today 11 March and both settings empty, both become 10 March.
ForgottenPeriod forgottenPeriod(bool firstBuild, const QString& startSetting, const QString& endSetting, const QDate& today) {
    const QDate yesterday = today.addDays(-1);
    if (firstBuild)
        return {yesterday, yesterday, true};
    // Only the first ten characters are read, so a time after the date does no harm. Both
    // 05.03.2024 and 2024-03-05 are understood.
    auto parse = [](const QString& text) {
        const QString t = text.trimmed().left(10);
        QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(t, Qt::ISODate);
        return d;
    };
    ForgottenPeriod p;
    p.from = parse(startSetting);
    p.to = parse(endSetting);
    // Has to be evaluated before the fallbacks make both dates valid, or the replaced settings
    // would go unnoticed.
    p.rewrite = !p.from.isValid() || !p.to.isValid();
    if (!p.from.isValid())
        p.from = yesterday;
    if (!p.to.isValid())
        p.to = p.from;
    if (p.to < p.from) {
        p.to = p.from;
        p.rewrite = true;
    }
    return p;
}

}  // namespace mivo::navigator::lists
