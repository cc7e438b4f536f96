/*
 * Builds the absence calendar as a result set in memory, either one row per group member for a
 * month or one row per month for a person. The sign of nuser selects the form. Columns are laid
 * down first and the rows filled in the same sequence, each day cell holding the colour returned
 * by the checkurlaub service. If that service is not registered, the columns still come back, with
 * a notice and no rows.
 */
#include "navigator/lists/AbsenceGrid.h"

#include "frame/nav/Subsystems.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

// Two digits with a leading zero: 7 gives "i07". isAbsenceDayColumn recognises exactly this form,
// so the two must change together.
QString dayName(int day) { return QStringLiteral("i%1").arg(day, 2, 10, QLatin1Char('0')); }

// The members of a user group (folders of type 8), by name.
std::vector<std::pair<qint64, QString>> members(db::Database& db, qint64 folder) {
    // DISTINCT because a person may be filed in the folder more than once; the key as second sort
    // field keeps people of the same name in a fixed order.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT p.{}, p.{} FROM {} k INNER JOIN {} p ON p.{} = k.{} AND p.row_deleted = %1 "
                                      u"WHERE k.{} = 8 AND k.{} = ? AND k.row_deleted = %1 ORDER BY p.{}, p.{}",
                                      F::person::per_nid, F::person::per_cname, F::katzuordnung::kTable, F::person::kTable,
                                      F::person::per_nid, F::katzuordnung::akt_nzuord, F::katzuordnung::akt_nstatus,
                                      F::katzuordnung::akt_nkatid, F::person::per_cname, F::person::per_nid)
                              .arg(db.falseLiteral()),
                          {folder});
    std::vector<std::pair<qint64, QString>> out;
    while (q.next())
        out.emplace_back(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    return out;
}

}  // namespace

// Accepts "i01" to "i31" and refuses "i00", "i32" and the unpadded "i1".
bool isAbsenceDayColumn(const QString& name) {
    static const QRegularExpression day(QStringLiteral("^i(0[1-9]|[12][0-9]|3[01])$"));
    return day.match(name).hasMatch();
}

AbsenceGrid absenceGrid(db::Database& db, qint64 nuser, const QDate& listDate) {
    AbsenceGrid out;
    // Without a valid list date the calendar shows the current month or year.
    const QDate date = listDate.isValid() ? listDate : QDate::currentDate();
    const auto& lookup = time::zeitDienste().checkurlaub;
    if (!lookup)
        out.notice = nav::notAvailableText(QStringLiteral("checkurlaub"));
    // The colour is widened to qint64 to match the Integer columns.
    auto colour = [&](qint64 person, const QDate& day) -> qint64 {
        return lookup ? qint64(lookup(db, person, day, 8, QString()).farbe) : 0;
    };
    out.groupMonth = nuser < 0;
    if (out.groupMonth) {
        // Only as many day columns as the month has: 29 in February 2024, 28 in February 2023.
        const int days = QDate(date.year(), date.month(), 1).daysInMonth();
        QStringList names{QStringLiteral("NAME")};
        std::vector<ColumnKind> kinds{ColumnKind::Text};
        for (int d = 1; d <= days; ++d) {
            names << dayName(d);
            kinds.push_back(ColumnKind::Integer);
        }
        names << QStringLiteral("nmonat") << QStringLiteral("njahr") << F::person::per_nid;
        kinds.insert(kinds.end(), {ColumnKind::Integer, ColumnKind::Integer, ColumnKind::Integer});
        // The last column, per_nid, is named as the row's id. A month of 30 days has 34 columns,
        // so the index is 33.
        out.rows = ResultSet(names, kinds, int(names.size()) - 1);
        std::vector<std::vector<QVariant>> cells;
        if (lookup)
            for (const auto& [person, name] : members(db, -nuser)) {
                std::vector<QVariant> row{name};
                for (int d = 1; d <= days; ++d)
                    row.emplace_back(colour(person, QDate(date.year(), date.month(), d)));
                // Same sequence as the three names appended after the days; the cells are matched
                // to the columns by position alone.
                row.insert(row.end(), {qint64(date.month()), qint64(date.year()), person});
                cells.push_back(std::move(row));
            }
        out.rows.setRows(std::move(cells));
        return out;
    }
    QStringList names{QStringLiteral("nmonat"), QStringLiteral("cmonat")};
    std::vector<ColumnKind> kinds{ColumnKind::Integer, ColumnKind::Text};
    for (int d = 1; d <= 31; ++d) {
        names << dayName(d);
        kinds.push_back(ColumnKind::Integer);
    }
    names << QStringLiteral("njahr");
    kinds.push_back(ColumnKind::Integer);
    // A month row stands for no record, hence no id column.
    out.rows = ResultSet(names, kinds, -1);
    std::vector<std::vector<QVariant>> cells;
    if (lookup) {
        // Fixed to German, so the month names do not follow the system's language.
        const QLocale german(QLocale::German, QLocale::Germany);
        for (int m = 1; m <= 12; ++m) {
            std::vector<QVariant> row{qint64(m), german.standaloneMonthName(m)};
            const QDate first(date.year(), m, 1);
            // Every row needs 31 cells whatever the month. 30 February gets 0 without a lookup,
            // because the condition is tested before the date is built.
            for (int d = 1; d <= 31; ++d)
                row.emplace_back(d <= first.daysInMonth() ? colour(nuser, QDate(date.year(), m, d)) : qint64(0));
            row.emplace_back(qint64(date.year()));
            cells.push_back(std::move(row));
        }
    }
    out.rows.setRows(std::move(cells));
    return out;
}

}  // namespace mivo::navigator::lists
