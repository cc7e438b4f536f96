// The absence calendar of the employee list and the current user of the working-day list.
#include "navigator/lists/DetailAbsence.h"

#include "frame/nav/Subsystems.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Functions.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"
#include "navigator/lists/DetailSourceRows.h"

#include <QLocale>
#include <set>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;
using db::Decimal;

// Two digits with a leading zero: day 7 is "i07". Both views and the captions take the column
// names from here, so they cannot drift apart.
QString dayName(int day) { return QStringLiteral("i%1").arg(day, 2, 10, QLatin1Char('0')); }
QString monthName(int month) { return QLocale(QLocale::German).standaloneMonthName(month); }

// The ticked persons, each once, in ticking order.
std::vector<qint64> tickedPersons(const DetailCall& call) {
    // Ids of 0 are skipped: 5, 0, 5, 3 gives 5, 3. The order matters because the year view takes
    // the first entry as the new current user, and the size decides between the two views.
    std::vector<qint64> out;
    std::set<qint64> seen;
    for (qint64 id : call.request.ticked)
        if (id != 0 && seen.insert(id).second)
            out.push_back(id);
    return out;
}

void setDayCaptions(DetailGrid& grid, int days) {
    for (int d = 1; d <= days; ++d)
        grid.captions.insert(dayName(d), QString::number(d));
}

// Shows the row's person (call.nid), not the ticked one, over the whole year of the requested
// date. The service is asked once for the full range and returns a function that is then called
// for each day.
DetailGrid yearView(const DetailCall& call, const std::vector<qint64>& ticked,
                    const std::function<std::function<time::Tageszustand(qint64, const QDate&)>(db::Database&, const QList<qint64>&,
                                                                                                const QDate&, const QDate&)>& prepare) {
    const QDate date = call.request.date.isValid() ? call.request.date : detailToday(call);
    const int year = date.year();
    // The month name is column 0, so the index of a day column equals the day of the month.
    // detailDoubleClick() relies on this when it builds a date from the clicked column; a column
    // inserted before the days would shift it.
    std::vector<DetailCol> cols = {{QStringLiteral("cmonat"), K::Text, 50}};
    for (int d = 1; d <= 31; ++d)
        cols.push_back({dayName(d), K::Integer});
    cols.insert(cols.end(), {{QStringLiteral("njahr"), K::Integer}, {QStringLiteral("nmonat"), K::Integer}});
    const qint64 person = call.nid;
    Decimal vacation, sick;
    std::vector<DetailRow> rows;
    // Without the service or a database the grid keeps its columns and captions but has no rows,
    // and both totals stay 0.
    if (prepare && call.request.db) {
        const auto day = prepare(*call.request.db, {person}, QDate(year, 1, 1), QDate(year, 12, 31));
        for (int m = 1; m <= 12; ++m) {
            DetailRow row = {monthName(m)};
            const int days = QDate(year, m, 1).daysInMonth();
            for (int d = 1; d <= 31; ++d) {
                if (d > days) {
                    // The filler keeps each row at 34 values (1 + 31 + 2); without it the year and
                    // month would slide into day columns in shorter months.
                    row.push_back(qint64(0));  // a day the month does not have stays black
                    continue;
                }
                const time::Tageszustand s = day(person, QDate(year, m, d));
                row.push_back(qint64(s.farbe));
                // Summed as decimals, so that fractions of a day add up without binary rounding
                // errors. A value that cannot be converted counts as 0.
                vacation = detailPlus(vacation, Decimal::fromDouble(s.urlaubstag).value_or(Decimal()));
                sick = detailPlus(sick, Decimal::fromDouble(s.kranktag).value_or(Decimal()));
            }
            // Same order as the two trailing columns: njahr, then nmonat.
            row.insert(row.end(), {year, m});
            rows.push_back(std::move(row));
        }
    }
    DetailGrid grid = detailGrid(cols, 2, std::move(rows), -1);
    grid.captions.insert(QStringLiteral("cmonat"), QStringLiteral("Monat"));
    setDayCaptions(grid, 31);
    grid.firstColumnWidth = 80;
    grid.yearControls = true;
    // The ticked person (none: 0) becomes the current user; the calendar shows the row's.
    if (call.request.chooseUser)
        call.request.chooseUser(ticked.empty() ? 0 : ticked.front());
    grid.footer[0] = expr::fn::transformNumber(vacation, QStringLiteral("####.#")) + QStringLiteral(" Tage Urlaub");
    grid.footer[1] = expr::fn::transformNumber(sick, QStringLiteral("####.#")) + QStringLiteral(" Tage krank");
    grid.footerPictures[0] = QStringLiteral("kugel5.bmp");
    grid.footerPictures[1] = QStringLiteral("kugel4.bmp");
    return grid;
}

// One row per ticked person for the month of the requested date. Unlike the year view it adds up
// no days and leaves the current user alone.
DetailGrid monthView(const DetailCall& call, const std::vector<qint64>& ticked,
                     const std::function<std::function<time::Tageszustand(qint64, const QDate&)>(db::Database&, const QList<qint64>&,
                                                                                                 const QDate&, const QDate&)>& prepare) {
    namespace P = F::person;
    const QDate date = call.request.date.isValid() ? call.request.date : detailToday(call);
    // Everything below counts from the first of the month: for 17 February 2024 it is 1 February,
    // with 29 day columns.
    const QDate first(date.year(), date.month(), 1);
    const int days = first.daysInMonth();
    std::vector<DetailCol> cols = {{QStringLiteral("mitarbeiter"), K::Text}};
    for (int d = 1; d <= days; ++d)
        cols.push_back({dayName(d), K::Integer});
    cols.insert(cols.end(), {{QStringLiteral("nmonat"), K::Integer}, {QStringLiteral("njahr"), K::Integer},
                             {QString::fromLatin1(P::per_nid), K::Integer}});
    std::vector<DetailRow> rows;
    if (prepare && call.request.db) {
        QVariantList ids;
        QList<qint64> persons;
        for (qint64 id : ticked) {
            ids << id;
            persons << id;
        }
        // The persons come in the order of per_cnummer, not of ticking, and deleted ones drop out.
        // The IN list needs at least one id, which holds because this view is built for two or
        // more.
        const QString text = db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = ? AND {} IN (", P::per_cname, P::per_nid,
                                         P::kTable, P::per_nid) +
                             db::placeholders(ids.size()) + db::sqlText(u") ORDER BY {}, {}", P::per_cnummer, P::per_nid);
        // The order follows the question marks: first the value for row_deleted, then the ids.
        QVariantList params = {false};
        params += ids;
        // Prepared once for all persons and the whole month, ahead of the row loop, instead of
        // once per person.
        const auto day = prepare(*call.request.db, persons, first, first.addDays(days - 1));
        for (const DetailRow& p : detailQuery(*call.request.db, text, params, 2)) {
            const qint64 person = p[1].toLongLong();
            DetailRow row = {p[0]};
            for (int d = 1; d <= days; ++d)
                row.push_back(qint64(day(person, first.addDays(d - 1)).farbe));
            // Month before year here, the reverse of the year view; readers must go by column
            // name, not by position.
            row.insert(row.end(), {first.month(), first.year(), person});
            rows.push_back(std::move(row));
        }
    }
    // The last argument is the index of the per_nid column, which closes the column list; the year
    // view has no such column and passes -1.
    DetailGrid grid = detailGrid(cols, 3, std::move(rows), int(cols.size()) - 1);
    grid.captions.insert(QStringLiteral("mitarbeiter"), QStringLiteral("Mitarbeiter"));
    setDayCaptions(grid, days);
    grid.firstColumnWidth = 120;
    grid.yearControls = false;
    // In this view the footer texts serve as buttons: sumButtonAction() answers buttons 1 and 3 of
    // list 8 with a month back and a month forward.
    grid.footer[0] = QStringLiteral("Vormonat");
    grid.footer[1] = monthName(first.month()) + u' ' + QString::number(first.year());
    grid.footer[2] = QString::fromUtf8("Nächster Monat");
    grid.footerPictures[0] = QStringLiteral("sleft.bmp");
    grid.footerPictures[2] = QStringLiteral("sright.bmp");
    return grid;
}

// Counts distinct persons, so one person ticked twice still gets the year view.
std::optional<DetailGrid> absenceCalendar(const DetailCall& call) {
    const auto& prepare = time::zeitDienste().checkurlaubVorrat;
    const std::vector<qint64> ticked = tickedPersons(call);
    DetailGrid grid = ticked.size() >= 2 ? monthView(call, ticked, prepare) : yearView(call, ticked, prepare);
    // The grid is returned all the same, with the notice as its status, so the page keeps its
    // layout.
    if (!prepare)
        grid.status = nav::notAvailableText(QStringLiteral("checkurlaub"));
    if (ticked.size() < 2)
        grid.footer[2] = QString();  // sum3 hidden in the year view
    grid.rowHeight = 17;
    grid.dayColours = true;
    grid.cellSelection = true;
    return grid;
}
}  // namespace

DetailBlock absenceCalendarBlock() {
    DetailBlock b;
    b.order = 29;
    b.name = QStringLiteral("Abwesenheitskalender");
    b.serves = [](const DetailCall& c) { return c.typeCode == 8 && c.request.mainWindow; };
    b.build = absenceCalendar;
    return b;
}

// Sets the user as a side effect of being built and returns no grid.
DetailBlock workingDayUserBlock() {
    DetailBlock b;
    b.order = 28;
    b.name = QStringLiteral("Aktueller Benutzer");
    b.serves = [](const DetailCall& c) { return c.typeCode == -508; };
    // Acts only; the bookings block fills the grid.
    b.build = [](const DetailCall& c) -> std::optional<DetailGrid> {
        if (c.request.chooseUser)
            c.request.chooseUser(c.nid);
        return std::nullopt;
    };
    return b;
}

}  // namespace mivo::navigator::lists
