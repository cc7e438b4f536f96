/*
 * Reworks the rows of a finished ResultSet: it ranks partners, condenses orders, fills missing
 * days and computes amounts, ages and status texts. postProcess() picks the steps by type code and
 * by the columns present. Steps that keep the columns compute on a copy of the cells and hand it
 * over with setRows(); steps that change the columns move a new ResultSet over the old one.
 * Columns are found by name, and a negative index makes a step return or skip. For the turnover
 * lists the order counts: condense, rank both periods, then drop the other years.
 */
#include "navigator/lists/PostProcess.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/SupplierTotals.h"

#include <QLocale>
#include <QSqlQuery>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <map>

namespace mivo::navigator::lists {

namespace F = mivo::fields;

namespace {

void setCell(std::vector<std::vector<QVariant>>& cells, int r, int c, const QVariant& v) {
    cells[std::size_t(r)][std::size_t(c)] = v;
}

// The copy lets a step write cells while it still reads the unchanged values through rows; the
// list sees nothing before setRows().
std::vector<std::vector<QVariant>> cellsOf(const ResultSet& rows) {
    std::vector<std::vector<QVariant>> cells;
    cells.reserve(std::size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r)
        cells.push_back(rows.row(r));
    return cells;
}

// Places by turnover among the rows `in` picks: partner text → 1 for the highest.
std::map<QString, int> places(const ResultSet& rows, int partner, int turnover, const std::function<bool(int row)>& in) {
    // Equal turnovers still get different places: the sort is stable, so the earlier row wins.
    // Turnovers of 500, 300 and 300 give 1, 2 and 3.
    std::vector<std::pair<double, QString>> ranked;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (in(r))
            ranked.emplace_back(rows.value(r, turnover).toDouble(), rows.value(r, partner).toString());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::map<QString, int> out;
    // A place counts rows, not distinct partners. With A 500, A 300 and B 200, A gets 1, his
    // second entry is ignored and B gets 3.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        out.emplace(ranked[i].second, int(i) + 1);  // a partner listed twice keeps his better place
    return out;
}

// rang and tendenz of the rows of the current period against the previous one.
void rankRows(ResultSet& rows, int partner, int turnover, int rank, int trend, const std::function<bool(int row)>& current,
              const std::function<bool(int row)>& previousPeriod) {
    // Both maps are built before a cell changes. Partners are matched by their text, so it must
    // read the same in both periods.
    const std::map<QString, int> now = places(rows, partner, turnover, current);
    const std::map<QString, int> before = places(rows, partner, turnover, previousPeriod);
    std::vector<std::vector<QVariant>> cells = cellsOf(rows);
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!current(r))
            continue;
        const QString who = rows.value(r, partner).toString();
        // at() finds its key because row r passed current(), so places() has already entered this
        // partner.
        const int place = now.at(who);
        const auto it = before.find(who);
        // 0 stands for a partner without a row in the previous period; real places start at 1.
        const int previous = it == before.end() ? 0 : it->second;
        // Place 3 after 5 gives "   3 (5)". The padding keeps places up to 9999 in numeric order
        // when the column is sorted as text.
        setCell(cells, r, rank, QStringLiteral("%1 (%2)").arg(place, 4).arg(previous));
        // The smaller number is the better place: 3 after 5 gives "+", 7 after 5 gives "-".
        // Without the test for 0 a new partner would end up with "-".
        setCell(cells, r, trend, previous == 0 || place < previous ? QStringLiteral("+")
                                 : place == previous               ? QStringLiteral("=")
                                                                   : QStringLiteral("-"));
    }
    rows.setRows(std::move(cells));
}

}  // namespace

// The result is both the column to rank by and the sign that a type is ranked by year: callers
// skip the ranking on an empty text. The monthly list -3013 is absent because rankMonth() handles
// it.
QString rankingPartner(int typeCode) {
    switch (typeCode) {
    case -1013: return QStringLiteral("kunde");
    case -1012:
    case -2032: return QStringLiteral("lieferant");
    case -2013: return QStringLiteral("zentrale");
    default: return {};
    }
}

void rankTurnover(ResultSet& rows, const QString& partnerColumn, int year) {
    const int partner = rows.column(partnerColumn), yearColumn = rows.column(QStringLiteral("jahr")),
              turnover = rows.column(QStringLiteral("umsatz")), rank = rows.column(QStringLiteral("rang")),
              trend = rows.column(QStringLiteral("tendenz"));
    if (partner < 0 || yearColumn < 0 || turnover < 0 || rank < 0 || trend < 0)
        return;  // e.g. no turnover column for a user who may not see purchase prices
    // The predicate holds rows by reference and reads the year at each call, so rankRows() asks it
    // only before it replaces the cells.
    const auto yearIs = [&](int y) { return [&rows, yearColumn, y](int r) { return rows.value(r, yearColumn).toInt() == y; }; };
    rankRows(rows, partner, turnover, rank, trend, yearIs(year), yearIs(year - 1));
}

void rankMonth(ResultSet& rows, const QDate& listDate, int year) {
    const int partner = rows.column(QStringLiteral("kunde")), yearColumn = rows.column(QStringLiteral("jahr")),
              monthColumn = rows.column(QStringLiteral("monat")), turnover = rows.column(QStringLiteral("umsatz")),
              rank = rows.column(QStringLiteral("rang")), trend = rows.column(QStringLiteral("tendenz"));
    if (partner < 0 || yearColumn < 0 || monthColumn < 0 || turnover < 0 || rank < 0 || trend < 0 || !listDate.isValid())
        return;
    const auto monthIs = [&](int y, int m) {
        return [&rows, yearColumn, monthColumn, y, m](int r) {
            return rows.value(r, yearColumn).toInt() == y && rows.value(r, monthColumn).toInt() == m;
        };
    };
    // Stepping back a month also crosses the year: 15 January 2024 compares with December 2023.
    // addMonths() shortens the day where needed, so 31 March still lands in February.
    const QDate before = listDate.addMonths(-1);
    rankRows(rows, partner, turnover, rank, trend, monthIs(year, listDate.month()), monthIs(before.year(), before.month()));
    // The list keeps the month of the list date, highest turnover first.
    const auto shown = monthIs(listDate.year(), listDate.month());
    std::vector<std::vector<QVariant>> kept;
    // This has to follow rankRows(): the rows of the month before supply the previous places and
    // are dropped here.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (shown(r))
            kept.push_back(rows.row(r));
    std::stable_sort(kept.begin(), kept.end(), [turnover](const auto& a, const auto& b) {
        return a[std::size_t(turnover)].toDouble() > b[std::size_t(turnover)].toDouble();
    });
    rows.setRows(std::move(kept));
}

// Expects one row per order, with its id. It sums the order lines from the database per order,
// then per year and supplier text. Afterwards rang and tendenz are blank until rankTurnover()
// fills them.
void condensePurchaseVolume(db::Database& db, ResultSet& rows) {
    const int partner = rows.column(QStringLiteral("lieferant")), yearColumn = rows.column(QStringLiteral("jahr")),
              supplier = rows.column(QStringLiteral("interne_adrid")), id = rows.idColumn();
    if (partner < 0 || yearColumn < 0 || id < 0)
        return;
    // The volume of each listed order over its positions that are not cancelled, less its discount.
    std::map<qint64, db::Decimal> volume;
    const auto decimal = [](const QVariant& v) { return db::Decimal::fromDouble(v.toDouble()).value_or(db::Decimal()); };
    // Ids go out in blocks, so 1200 orders take three queries and no statement has more than 500
    // placeholders.
    const int chunk = 500;
    for (int from = 0; from < rows.rowCount(); from += chunk) {
        QVariantList ids;
        for (int r = from; r < std::min(rows.rowCount(), from + chunk); ++r)
            ids << rows.id(r);
        QStringList marks;
        for (qsizetype i = 0; i < ids.size(); ++i)
            marks << QStringLiteral("?");
        // The braces take the schema names first; arg() then puts in the false literal and one
        // question mark per id. The inner join returns one row per line, with the order's discount
        // repeated on each.
        QSqlQuery q = db.exec(
            db::sqlText(u"SELECT b.{}, b.{}, d.{}, d.{} FROM {} b JOIN {} d ON d.{} = b.{} AND d.row_deleted = %1 "
                        u"WHERE d.{} = %1 AND b.{} IN (%2)",
                        F::bestell::bes_nid, F::bestell::bes_nrab, F::bestelldetails::bdt_nmenge, F::bestelldetails::bdt_npreis,
                        F::bestell::kTable, F::bestelldetails::kTable, F::bestelldetails::bdt_nbesid, F::bestell::bes_nid,
                        F::bestelldetails::bdt_lstorno, F::bestell::bes_nid)
                .arg(db.falseLiteral(), marks.join(u',')),
            ids);
        while (q.next()) {
            const db::Decimal line = db::Decimal::mul(decimal(q.value(2)), decimal(q.value(3))).value_or(db::Decimal());
            // The discount is a percentage: a line of 10 × 5.00 with a discount of 10 gives 50 ×
            // (100 − 10) / 100 = 45. If the subtraction fails, the share is 100 and the line
            // counts in full.
            const db::Decimal share = db::Decimal::sub(db::Decimal(100), decimal(q.value(1))).value_or(db::Decimal(100));
            const db::Decimal net =
                db::Decimal::div(db::Decimal::mul(line, share).value_or(db::Decimal()), db::Decimal(100)).value_or(db::Decimal());
            // The entry is created by an order's first line, so an order whose lines come to zero
            // is still counted. A missing entry means that no line qualified.
            db::Decimal& sum = volume[q.value(0).toLongLong()];
            sum = db::Decimal::add(sum, net).value_or(sum);
        }
    }
    struct Group {
        QString partner;
        int year = 0;
        qint64 supplier = 0;
        int count = 0;
        db::Decimal turnover;
    };
    std::vector<Group> groups;
    // Holds positions in groups, not pointers, because push_back() may move the elements. groups
    // keeps the order of first appearance, which later decides between equal turnovers.
    std::map<std::pair<int, QString>, std::size_t> index;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto v = volume.find(rows.id(r));
        if (v == volume.end())
            continue;  // an order without live positions drops out
        const std::pair<int, QString> key{rows.value(r, yearColumn).toInt(), rows.value(r, partner).toString()};
        auto [it, added] = index.emplace(key, groups.size());
        // A group takes interne_adrid from its first order, or 0 if the list lacks that column.
        if (added)
            groups.push_back({key.second, key.first, supplier >= 0 ? rows.value(r, supplier).toLongLong() : 0, 0, {}});
        Group& g = groups[it->second];
        ++g.count;
        // Each order is rounded before it is added, so the total matches the rounded volumes:
        // 10.004 twice gives 20.00, not 20.01.
        const db::Decimal rounded = v->second.rescaled(2).value_or(v->second);
        g.turnover = db::Decimal::add(g.turnover, rounded).value_or(g.turnover);
    }
    // Names, kinds and the cells pushed below must stay in the same order. The id column is -1
    // because a row can now stand for several orders.
    ResultSet condensed({QStringLiteral("auswahl"), QStringLiteral("lieferant"), QStringLiteral("jahr"), QStringLiteral("anzahl"),
                         QStringLiteral("umsatz"), QStringLiteral("rang"), QStringLiteral("tendenz"), QStringLiteral("interne_adrid")},
                        {ColumnKind::Logical, ColumnKind::Text, ColumnKind::Integer, ColumnKind::Integer, ColumnKind::Number,
                         ColumnKind::Text, ColumnKind::Text, ColumnKind::Integer},
                        -1);
    std::vector<std::vector<QVariant>> cells;
    for (const Group& g : groups)
        cells.push_back({false, g.partner, g.year, g.count, g.turnover.toDouble(), QString(), QString(), g.supplier});
    condensed.setRows(std::move(cells));
    rows = std::move(condensed);
}

void fillPeriodDays(ResultSet& rows, const QString& nodeFilter) {
    const int dayColumn = rows.column(F::arbeitszeitist::azi_ddatum);
    if (dayColumn < 0)
        return;
    // Matches dates written as {^2024-03-01}. The first is the start and the second the end, both
    // included.
    static const QRegularExpression literal(QStringLiteral(R"(\{\^(\d{4}-\d{2}-\d{2})\})"));
    QList<QDate> bounds;
    for (auto it = literal.globalMatch(nodeFilter); it.hasNext() && bounds.size() < 2;)
        bounds << QDate::fromString(it.next().captured(1), Qt::ISODate);
    // A filter that has text but not two valid dates leaves the rows as they are. 2024-02-30 fits
    // the pattern, but is no valid date and ends up here too.
    if (nodeFilter.trimmed().isEmpty() || bounds.size() < 2 || !bounds[0].isValid() || !bounds[1].isValid()) {
        // Without a period the list shows no days at all, not every day record of the person.
        if (nodeFilter.trimmed().isEmpty())
            rows.setRows({});
        return;
    }
    std::vector<std::vector<QVariant>> cells = cellsOf(rows);
    // Compares the day alone, so that a record at 07:30 does not make its day look missing.
    const auto dayOf = [dayColumn](const std::vector<QVariant>& row) {
        const QVariant& v = row[std::size_t(dayColumn)];
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    };
    const int weekday = rows.column(QStringLiteral("Tag")), id = rows.idColumn();
    const QLocale german(QLocale::German, QLocale::Germany);
    const bool dateTimeColumn = rows.kinds()[std::size_t(dayColumn)] == ColumnKind::DateTime;
    for (QDate d = bounds[0]; d <= bounds[1]; d = d.addDays(1)) {
        if (std::any_of(cells.begin(), cells.end(), [&](const auto& row) { return dayOf(row) == d; }))
            continue;
        std::vector<QVariant> row(std::size_t(rows.names().size()));
        // The row needs one cell per column. Each starts from a null passed through typedValue()
        // for its kind; day, weekday and id are then overwritten.
        for (int c = 0; c < rows.names().size(); ++c)
            row[std::size_t(c)] = typedValue(QVariant(), rows.kinds()[std::size_t(c)]);
        row[std::size_t(dayColumn)] = dateTimeColumn ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(d);
        if (weekday >= 0)
            row[std::size_t(weekday)] = german.dayName(d.dayOfWeek());
        // 5 March gets -5; the ids are distinct within one month only.
        if (id >= 0)
            row[std::size_t(id)] = qint64(-d.day());  // told apart from the day records
        cells.push_back(std::move(row));
    }
    // The added days stand at the end until this sort. Being stable, it leaves several records of
    // one day in their order.
    std::stable_sort(cells.begin(), cells.end(), [&](const auto& a, const auto& b) { return dayOf(a) < dayOf(b); });
    rows.setRows(std::move(cells));
}

QString folderCostCentre(db::Database& db, qint64 folderId) {
    if (folderId <= 0)
        return {};
    const QVariant number = db.scalar(
        db::sqlText(u"SELECT k.{} FROM {} f JOIN {} k ON k.{} = f.{} WHERE f.{} = ? AND f.row_deleted = %1",
                    F::kostst::kos_nr, F::kategorien::kTable, F::kostst::kTable, F::kostst::kos_nid,
                    F::kategorien::kat_nkosid, F::kategorien::kat_nid)
            .arg(db.falseLiteral()),
        {folderId});
    return number.toString().trimmed();
}

void costCentreShares(db::Database& db, ResultSet& rows, int typeCode, const QString& costCentre) {
    // Type 32 carries net and gross under their field names, 1032 as "Netto" and "Brutto"; the VAT
    // column has one name in both.
    const bool invoice = typeCode == 32;
    const int net = rows.column(invoice ? F::eingangsrg::erg_nrgnetto : QStringLiteral("Netto")),
              vat = rows.column(F::eingangsrg::erg_nmwst),
              gross = rows.column(invoice ? F::eingangsrg::erg_nrgbrutto : QStringLiteral("Brutto"));
    // Holds the key of a row in the VAT rate table, not the percentage. Without either column the
    // tax below is 0.
    int rate = rows.column(QStringLiteral("intern_nust"));
    if (rate < 0)
        rate = rows.column(F::eingangsrg::erg_nust);
    // All three amounts must be there, or a row would mix figures of the whole invoice with the
    // share of one centre.
    if (costCentre.trimmed().isEmpty() || rows.idColumn() < 0 || net < 0 || vat < 0 || gross < 0)
        return;
    const QString lines = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1", F::materf::maf_nmenge,
                                      F::materf::maf_npreis, F::materf::maf_ckostst, F::materf::kTable,
                                      F::materf::maf_nergid)
                              .arg(db.falseLiteral());
    const QString rateSql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::umsatzsteuer::ums_nsatz,
                                        F::umsatzsteuer::kTable, F::umsatzsteuer::ums_nid);
    const auto decimal = [](const QVariant& v) { return db::Decimal::fromDouble(v.toDouble()).value_or(db::Decimal()); };
    std::vector<std::vector<QVariant>> cells = cellsOf(rows);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QSqlQuery q = db.exec(lines, {rows.id(r)});
        db::Decimal sum;
        // Tells a centre whose lines add up to 0, which shows 0, from one without lines, which
        // shows empty cells.
        bool any = false;
        while (q.next()) {
            if (q.value(2).toString().trimmed() != costCentre.trimmed())
                continue;
            any = true;
            sum = db::Decimal::add(sum, db::Decimal::mul(decimal(q.value(0)), decimal(q.value(1))).value_or(db::Decimal()))
                      .value_or(sum);
        }
        if (!any) {
            for (int c : {net, vat, gross})
                setCell(cells, r, c, QVariant());
            continue;
        }
        const db::Decimal percent = rate >= 0 ? decimal(db.scalar(rateSql, {rows.value(r, rate)})) : db::Decimal();
        // Tax is taken on the unrounded sum, not line by line: 2 × 10.00 + 3 × 5.00 = 35.00 at 19
        // % gives 6.65.
        const db::Decimal tax = db::Decimal::div(db::Decimal::mul(sum, percent).value_or(db::Decimal()),
                                                 db::Decimal(100))
                                    .value_or(db::Decimal())
                                    .rescaled(2)
                                    .value_or(db::Decimal());
        const db::Decimal netAmount = sum.rescaled(2).value_or(sum);
        setCell(cells, r, net, netAmount.toDouble());
        setCell(cells, r, vat, tax.toDouble());
        // Adds the two rounded amounts so that the shown figures agree: 35.00 + 6.65 = 41.65.
        setCell(cells, r, gross, db::Decimal::add(netAmount, tax).value_or(netAmount).toDouble());
    }
    rows.setRows(std::move(cells));
}

int wholeYears(const QDate& from, const QDate& today) {
    if (!from.isValid() || !today.isValid())
        return 0;
    int years = today.year() - from.year();
    // The difference in years is one too high until the anniversary: 15 June 2000 to 14 June 2024
    // gives 24 − 1 = 23, a day later 24.
    if (from.month() > today.month() || (from.month() == today.month() && from.day() > today.day()))
        --years;
    return years;
}

QString statusText(const QVariant& status) {
    static const char* texts[] = {"Begonnen", "Ende", "Unterbrochen", "Wiederaufgenommen", "QS i.O.", "QS nicht i.O."};
    bool ok = false;
    // ok stays false for a null, which therefore ends as "Nicht begonnen", like a text that is no
    // number.
    const int n = status.isNull() ? 0 : status.toInt(&ok);
    return ok && n >= 1 && n <= 6 ? QString::fromUtf8(texts[n - 1]) : QStringLiteral("Nicht begonnen");
}

// Has to follow the conditions in postProcess(): a step added there needs its term here. It may
// say yes where nothing changes afterwards, for instance without a database.
bool needsPostProcess(const ResultSet& rows, const PostProcessInput& in) {
    return ((in.typeCode == 32 || in.typeCode == 1032) && !in.costCentre.isEmpty()) ||
           !rankingPartner(in.typeCode).isEmpty() || in.typeCode == -3013 || in.typeCode == 26 || (in.typeCode == 8 && in.mainWindow) ||
           rows.column(QStringLiteral("intern_status")) >= 0;
}

void postProcess(ResultSet& rows, const PostProcessInput& in) {
    if ((in.typeCode == 32 || in.typeCode == 1032) && in.db && !in.costCentre.isEmpty())
        costCentreShares(*in.db, rows, in.typeCode, in.costCentre);
    // Comes before the ranking, because places need the orders summed to one umsatz per supplier
    // and year.
    if (in.typeCode == -1012 && in.db)
        condensePurchaseVolume(*in.db, rows);
    if (in.typeCode == -2032)
        condenseSupplierYears(rows);
    if (in.typeCode == -3013)
        rankMonth(rows, in.listDate, in.year);
    const QString partner = rankingPartner(in.typeCode);
    if (!partner.isEmpty()) {
        rankTurnover(rows, partner, in.year);
        const int yearColumn = rows.column(QStringLiteral("jahr"));
        // Filters after the ranking, because the rows of the year before supply the previous
        // places.
        if (in.onlyCurrentYear && yearColumn >= 0) {
            std::vector<std::vector<QVariant>> kept;
            for (int r = 0; r < rows.rowCount(); ++r)
                if (rows.value(r, yearColumn).toInt() == in.year)
                    kept.push_back(rows.row(r));
            rows.setRows(std::move(kept));
        }
    }
    if (in.typeCode == 26)
        fillPeriodDays(rows, in.nodeFilter);
    if (in.typeCode == 8 && in.mainWindow) {
        const int age = rows.column(QStringLiteral("Alter")), born = rows.column(QStringLiteral("Geburtsdatum")),
                  service = rows.column(QStringLiteral("Firmenzugehörigkeit")),
                  entered = rows.column(QStringLiteral("Eintrittsdatum"));
        // Age and service are independent pairs; each is filled if both of its columns exist.
        if ((age >= 0 && born >= 0) || (service >= 0 && entered >= 0)) {
            std::vector<std::vector<QVariant>> cells = cellsOf(rows);
            for (int r = 0; r < rows.rowCount(); ++r) {
                if (age >= 0 && born >= 0)
                    setCell(cells, r, age, wholeYears(rows.value(r, born).toDate(), in.today));
                if (service >= 0 && entered >= 0)
                    setCell(cells, r, service, wholeYears(rows.value(r, entered).toDate(), in.today));
            }
            rows.setRows(std::move(cells));
        }
    }
    const int status = rows.column(QStringLiteral("intern_status"));
    // Adding the column at the end keeps the other indices, and that of the id column, valid. The
    // check for "Status" keeps a second run from adding it again.
    if (status >= 0 && rows.column(QStringLiteral("Status")) < 0) {
        QStringList names = rows.names();
        std::vector<ColumnKind> kinds = rows.kinds();
        names << QStringLiteral("Status");
        kinds.push_back(ColumnKind::Text);
        ResultSet widened(names, kinds, rows.idColumn());
        std::vector<std::vector<QVariant>> cells = cellsOf(rows);
        for (auto& row : cells)
            row.push_back(statusText(row[std::size_t(status)]));
        widened.setRows(std::move(cells));
        rows = std::move(widened);
    }
}

}  // namespace mivo::navigator::lists
