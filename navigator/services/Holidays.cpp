/*
 * Works out a year's holidays from fixed dates and Easter and stores those whose date has no live
 * row yet. `feiertage` talks to the user and then calls `addHolidays`, which reads the present
 * dates, appends the missing rows and commits them together. The year is checked in both, as
 * `addHolidays` can also be called directly. A refused commit starts over with a new session, so
 * rows from the failed attempt are not carried along.
 */
#include "navigator/services/Holidays.h"

#include "schema/Fields.h"
#include "frame/core/AppContext.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

#include <QSet>

namespace mivo::navigator {
namespace fei = fields::feiertag;

namespace {
// The remainder in the range 0 to b - 1 for positive `b`; C++'s own % keeps the sign, so -3 % 30
// is -3 where this gives 27.
int mod(int a, int b) { return ((a % b) + b) % b; }

// A selected date column: typed on PostgreSQL, the stored text on SQLite.
QDate asDate(const db::Value& v) {
    // Ten characters cut off a time part: "2024-05-01 00:00:00" is read as 1 May 2024. Text that
    // is no ISO date gives an invalid date, which matches no holiday.
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}
}  // namespace

QDate easterSunday(int year) {
    // For 2024: a = 10, b = 0, c = 1, m = 24, n = 5, so d = 4 and e = 5, and 21 March plus 10 days
    // is 31 March.
    const int a = mod(year, 19);
    const int b = mod(year, 4);
    const int c = mod(year, 7);
    const int century = year / 100;
    const int p = (8 * century + 13) / 25 - 2;
    const int s = century - year / 400 - 2;
    const int m = mod(15 + s - p, 30);
    const int n = mod(6 + s, 7);
    const int d = mod(m + 19 * a, 30);
    // The lowered `dd` enters `e` only, while the sum below still uses `d`; in both exceptions it
    // therefore lands on a Monday and the last step takes one day off. For 1981, d = 29, dd = 28
    // and e = 0 give 20 April, a Monday, and so 19 April.
    int dd = d;
    if (d == 29)
        dd = 28;
    else if (d == 28 && a >= 11)
        dd = 27;
    const int e = mod(2 * b + 4 * c + 6 * dd + n, 7);
    QDate easter = QDate(year, 3, 21).addDays(d + e + 1);
    if (easter.dayOfWeek() == Qt::Monday)
        easter = easter.addDays(-1);
    return easter;
}

std::vector<Holiday> holidaysOfYear(int year) {
    // The movable days hang on this one date: Easter on 31 March 2024 puts Karfreitag on 29 March,
    // Himmelfahrt on 9 May and Pfingstmontag on 20 May.
    const QDate easter = easterSunday(year);
    return {
        {QStringLiteral("Neujahr"), QDate(year, 1, 1)},
        {QStringLiteral("Tag der Arbeit"), QDate(year, 5, 1)},
        {QStringLiteral("Tag der deutschen Einheit"), QDate(year, 10, 3)},
        {QStringLiteral("1. Weihnachtstag"), QDate(year, 12, 25)},
        {QStringLiteral("2. Weihnachtstag"), QDate(year, 12, 26)},
        {QStringLiteral("Karfreitag"), easter.addDays(-2)},
        {QStringLiteral("Ostersonntag"), easter},
        {QStringLiteral("Ostermontag"), easter.addDays(1)},
        {QStringLiteral("Himmelfahrt"), easter.addDays(39)},
        {QStringLiteral("Pfingstsonntag"), easter.addDays(49)},
        {QStringLiteral("Pfingstmontag"), easter.addDays(50)},
    };
}

HolidayRun addHolidays(db::Database& db, int year, const std::function<void()>& beforeCommit) {
    HolidayRun run;
    if (year < kFirstHolidayYear || year > kLastHolidayYear) {
        run.ok = false;
        run.error = QStringLiteral("Das Jahr %1 liegt nicht zwischen %2 und %3; es wurden keine Feiertage angelegt.")
                        .arg(year)
                        .arg(kFirstHolidayYear)
                        .arg(kLastHolidayYear);
        return run;
    }
    const std::vector<Holiday> list = holidaysOfYear(year);
    // A refused commit (the other workstation's rows came first) is retried once more than
    // there are dates, which bounds the loop even under steady competition.
    for (std::size_t attempt = 0; attempt <= list.size(); ++attempt) {
        db::DataSession session(db);
        frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
        // Rows marked as deleted do not count, so a holiday deleted earlier is created again.
        db::Cursor& known = session.select(
            QStringLiteral("known"),
            db::sqlText(u"SELECT {} FROM {} WHERE {} >= ? AND {} <= ? AND \"row_deleted\" = %1", fei::fei_ddate, fei::kTable,
                        fei::fei_ddate, fei::fei_ddate)
                .arg(db.falseLiteral()),
            {QDate(year, 1, 1), QDate(year, 12, 31)});
        QSet<QDate> present;
        for (int r = 0; r < known.rowCount(); ++r)
            present.insert(asDate(known.value(r, 0)));
        int pending = 0;
        for (const Holiday& h : list) {
            if (present.contains(h.date))
                continue;
            present.insert(h.date);  // Ascension on 1 May: one row for the date
            frame::neuer_datensatz(session, QString::fromLatin1(tables::feiertag), QString::fromLatin1(fei::fei_nid));
            db::Cursor& t = *session.cursor(QString::fromLatin1(tables::feiertag));
            t.setValue(QString::fromLatin1(fei::fei_cbez), db::Value(h.name));
            t.setValue(QString::fromLatin1(fei::fei_ddate), db::Value(h.date));
            ++pending;
        }
        // Nothing is missing, which is a success with `added` 0; after a refused commit it means
        // the other workstation has written all the dates.
        if (pending == 0)
            return run;
        // Called in the first attempt only, so a callback that writes rows itself cannot disturb
        // the retries.
        if (beforeCommit && attempt == 0)
            beforeCommit();
        const db::CommitResult result = session.commitAll();
        if (result.ok) {
            run.added = pending;
            return run;
        }
        // Only a constraint error can be cured by reading again; any other ends the run with the
        // database's own message.
        if (result.errorKind != db::DbErrorKind::Constraint) {
            run.ok = false;
            run.error = result.error;
            return run;
        }
    }
    // Reached after twelve refused commits, as eleven dates let `attempt` run from 0 to 11.
    run.ok = false;
    run.error = QStringLiteral("Die Feiertage konnten nicht angelegt werden, weil andere Arbeitsplätze gleichzeitig schreiben. Bitte noch einmal versuchen.");
    return run;
}

bool feiertage(db::Database& db, QDate& akt_datum, bool& lcancel) {
    if (frame::basemsgbox(QStringLiteral("Möchten Sie die Feiertage automatisch anlegen lassen ?"),
                          frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Automatik")) != frame::ResultYes) {
        lcancel = true;
        return false;
    }
    const QDate base = akt_datum.isValid() ? akt_datum : QDate::currentDate();
    const QVariant answer = frame::input(QStringLiteral("Feiertage"), QStringLiteral("Für das Jahr"), base.year());
    bool isNumber = false;
    // Read as a double and compared with its whole part, so 2024.0 is accepted and 2024.5 refused.
    // An empty answer is no number and gets the message too.
    const double value = answer.toString().trimmed().toDouble(&isNumber);
    const int year = int(value);
    if (!isNumber || double(year) != value || year < kFirstHolidayYear || year > kLastHolidayYear) {
        frame::basemsgbox(QStringLiteral("\"%1\" ist kein Jahr zwischen %2 und %3; es wurden keine Feiertage angelegt.")
                              .arg(answer.toString().trimmed())
                              .arg(kFirstHolidayYear)
                              .arg(kLastHolidayYear),
                          frame::IconExclamation, QStringLiteral("Feiertage"));
        return true;
    }
    // Moved before anything is written, so the working date stays in the new year even if adding
    // fails. Run in August, the answer 2025 gives 1 August 2025.
    akt_datum = QDate(year, QDate::currentDate().month(), 1);
    const HolidayRun run = addHolidays(db, year);
    if (!run.ok)
        frame::basemsgbox(run.error, frame::IconExclamation, QStringLiteral("Feiertage"));
    return true;
}

}  // namespace mivo::navigator
