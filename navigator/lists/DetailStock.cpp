// The stock blocks of the detail grid: production stock movements with the list's totals, and
// the stock on a stock place.
#include "navigator/lists/DetailStock.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "schema/Fields.h"
#include "navigator/lists/TypeCodes.h"

#include <QSqlQuery>
#include <algorithm>
#include <set>
#include <unordered_set>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using db::Decimal;
using K = ColumnKind;

ResultSet emptyRows(const std::vector<std::pair<const char*, K>>& columns, int idColumn) {
    QStringList names;
    std::vector<K> kinds;
    for (const auto& [n, k] : columns) {
        names << QString::fromUtf8(n);
        kinds.push_back(k);
    }
    return ResultSet(names, kinds, idColumn);
}

// Reads the query's rows typed as the grid's columns.
std::vector<std::vector<QVariant>> readRows(db::Database& db, const QString& text, const QVariantList& params, const std::vector<K>& kinds) {
    std::vector<std::vector<QVariant>> rows;
    QSqlQuery q = db.exec(text, params);
    while (q.next()) {
        std::vector<QVariant> row;
        for (int i = 0; i < int(kinds.size()); ++i) {
            const QVariant v = q.value(i);
            row.push_back(v.isNull() ? v : typedValue(v, kinds[std::size_t(i)]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QVariant listCell(const ResultSet& list, int row, const char* column) {
    const int c = list.column(QString::fromUtf8(column));
    return c >= 0 && row >= 0 && row < list.rowCount() ? list.value(row, c) : QVariant();
}

// --- Production stock movements -------------------------------------------------------------

std::optional<DetailGrid> movements(const DetailCall& call) {
    namespace L = F::lagerbewegungen;
    namespace A = F::artikel;
    namespace W = F::arbeitsschritte;
    namespace P = F::person;
    const DetailRequest& r = call.request;
    const std::vector<std::pair<const char*, K>> columns = {
        {"Artikel", K::Text},      {"Kurzbezeichnung", K::Text}, {"Maschine", K::Text},         {"Werker", K::Text},
        {"Datum", K::Date},        {"Menge", K::Number},         {"interne_narbid", K::Integer}, {"interne_nuser", K::Integer},
        {"interne_nartikel", K::Integer}, {"interne_lagid", K::Integer}, {A::art_nid, K::Integer}, {W::arb_nid, K::Integer}};
    DetailGrid grid(emptyRows(columns, 9));
    grid.hiddenTail = 6;
    std::vector<K> kinds;
    for (const auto& c : columns)
        kinds.push_back(c.second);

    // The four totals run over the ticked list rows, whatever the movements shown.
    const ResultSet& list = *r.list;
    const std::unordered_set<qint64> ticked(r.ticked.begin(), r.ticked.end());
    const char* totals[] = {"Preis", "Zugang", "Abgang", "Differenz"};
    Decimal sums[4];
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.idColumn() < 0 || !ticked.count(list.id(row)))
            continue;
        for (int i = 0; i < 4; ++i) {
            const QVariant v = listCell(list, row, totals[i]);
            if (!v.isNull())
                sums[i] = Decimal::add(sums[i], db::fromVariant(v).toDecimal()).value_or(sums[i]);
        }
    }
    grid.footer[0] = QStringLiteral("Preis : ") + expr::fn::transformNumber(sums[0], QStringLiteral("###,###,###.## €"));
    for (int i = 1; i < 4; ++i)
        grid.footer[std::size_t(i)] =
            QString::fromUtf8(totals[i]) + QStringLiteral(" : ") + expr::fn::transformNumber(sums[i], QStringLiteral("###,###.## Stk"));

    if (!r.db || r.row < 0 || r.row >= list.rowCount())
        return grid;
    const int type = call.typeCode;
    const bool perPerson = type <= -6130;
    const qint64 article = listCell(list, r.row, "interne_nartid").toLongLong();
    const qint64 other = listCell(list, r.row, perPerson ? "interne_nperid" : "interne_arbidd").toLongLong();
    QVariantList params{false, false, false, false, article, other};
    QString period;
    const QDate day = r.date.isValid() ? r.date : (r.today.isValid() ? r.today : QDate::currentDate());
    if (type == -6110 || type == -6140 || type == -6120 || type == -6150) {
        const bool month = type == -6120 || type == -6150;
        const QDate from = month ? QDate(day.year(), day.month(), 1) : QDate(day.year(), 1, 1);
        const QDate to = month ? from.addMonths(1) : from.addYears(1);
        period = db::sqlText(u" AND m.{} >= ? AND m.{} < ?", L::lag_dldate, L::lag_dldate);
        params << from << to;
    }
    const QString text =
        db::sqlText(u"SELECT a.{}, a.{}, w.{}, p.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, a.{}, w.{} FROM {} m "
                    u"JOIN {} a ON a.{} = m.{} AND a.\"row_deleted\" = ? "
                    u"JOIN {} w ON w.{} = m.{} AND w.\"row_deleted\" = ? "
                    u"JOIN {} p ON p.{} = m.{} AND p.\"row_deleted\" = ? "
                    u"WHERE m.\"row_deleted\" = ? AND m.{} = ? AND m.{} = ?",
                    A::art_nnr, A::art_ckbez, W::arb_ckbez, P::per_cname, L::lag_dldate, L::lag_nmenge, L::lag_narbid, L::lag_nuser,
                    L::lag_nartid, L::lag_nid, A::art_nid, W::arb_nid, L::kTable, A::kTable, A::art_nid, L::lag_nartid, W::kTable,
                    W::arb_nid, L::lag_narbid, P::kTable, P::per_nid, L::lag_nuser, L::lag_nartid,
                    perPerson ? L::lag_nuser : L::lag_narbid) +
        period + db::sqlText(u" ORDER BY m.{}, m.{}", L::lag_dldate, L::lag_nid);
    grid.rows.setRows(readRows(*r.db, text, params, kinds));
    return grid;
}

// --- Stock on a place -----------------------------------------------------------------------

std::optional<DetailGrid> placeStock(const DetailCall& call) {
    namespace AL = F::artlager;
    namespace LP = F::lagerplatz;
    namespace L2 = F::lagerpl2;
    namespace A = F::artikel;
    namespace E = F::mengeneinheit;
    namespace BD = F::bestelldetails;
    namespace BE = F::bestell;
    const DetailRequest& r = call.request;
    const std::vector<std::pair<const char*, K>> columns = {{"menge", K::Number},   {"Mengeneinheit", K::Text}, {"lagerort", K::Text},
                                                            {"artikel", K::Text},   {"seriennr", K::Text},      {"details", K::Text},
                                                            {F::artikel::art_nid, K::Integer}};
    DetailGrid grid(emptyRows(columns, -1));
    grid.hiddenTail = 1;
    if (!r.db)
        return grid;
    std::vector<K> kinds;
    for (const auto& c : columns)
        kinds.push_back(c.second);

    // The place and every place it is subordinate to, each once.
    std::set<qint64> places{call.nid};
    {
        QSqlQuery q = r.db->exec(db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = ? AND {} = ?", L2::la2_nlagid, L2::kTable,
                                             L2::la2_nlagid2),
                                 {false, call.nid});
        while (q.next())
            places.insert(q.value(0).toLongLong());
    }
    QVariantList ids;
    for (qint64 p : places)
        ids << p;
    const QString in = db::placeholders(qsizetype(ids.size()));

    const QString lots =
        db::sqlText(u"SELECT s.{}, e.{}, l.{}, a.{}, s.{}, s.{}, a.{} FROM {} s "
                    u"JOIN {} a ON a.{} = s.{} AND a.\"row_deleted\" = ? "
                    u"LEFT JOIN {} e ON e.{} = a.{} AND e.\"row_deleted\" = ? "
                    u"LEFT JOIN {} l ON l.{} = s.{} AND l.\"row_deleted\" = ? "
                    u"WHERE s.\"row_deleted\" = ? AND s.{} <> 0 AND s.{} IN (",
                    AL::ala_nbestand, E::ein_cbez, LP::lpl_cbez, A::art_ckbez, AL::ala_cser, AL::ala_ctext, A::art_nid, AL::kTable,
                    A::kTable, A::art_nid, AL::ala_nartid, E::kTable, E::ein_nid, A::art_neinid, LP::kTable, LP::lpl_nid,
                    AL::ala_nlagid, AL::ala_nbestand, AL::ala_nlagid) +
        in + u')';
    QVariantList params{false, false, false, false};
    params += ids;
    std::vector<std::vector<QVariant>> rows = readRows(*r.db, lots, params, kinds);

    // Free-text positions of purchase orders lying on the places.
    const QString free =
        db::sqlText(u"SELECT b.{}, e.{}, l.{}, b.{}, b.{}, d.{} FROM {} b "
                    u"JOIN {} d ON d.{} = b.{} AND d.\"row_deleted\" = ? AND d.{} = 0 "
                    u"LEFT JOIN {} e ON e.{} = b.{} AND e.\"row_deleted\" = ? "
                    u"LEFT JOIN {} l ON l.{} = b.{} AND l.\"row_deleted\" = ? "
                    u"WHERE b.\"row_deleted\" = ? AND b.{} = 0 AND b.{} <> 0 AND b.{} IN (",
                    BD::bdt_nbestand, E::ein_cbez, LP::lpl_cbez, BD::bdt_mpos, BD::bdt_ccharge, BE::bes_nextid, BD::kTable,
                    BE::kTable, BE::bes_nid, BD::bdt_nbesid, BE::bes_nstatus, E::kTable, E::ein_nid, BD::bdt_neinid2, LP::kTable,
                    LP::lpl_nid, BD::bdt_nlplid, BD::bdt_nartid, BD::bdt_nbestand, BD::bdt_nlplid) +
        in + u')';
    for (std::vector<QVariant>& row : readRows(*r.db, free, params, {K::Number, K::Text, K::Text, K::Text, K::Text, K::Text})) {
        QString line = row[3].toString().section(QLatin1Char('\n'), 0, 0);
        line.remove(QLatin1Char('\r'));
        row[3] = line;
        row.push_back(qint64(0));
        rows.push_back(std::move(row));
    }

    // Identical rows once, ordered by the unit text.
    const auto key = [](const std::vector<QVariant>& row) {
        QStringList parts;
        for (const QVariant& v : row)
            parts << v.toString();
        return parts;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        const int units = QString::compare(a[1].toString(), b[1].toString(), Qt::CaseInsensitive);
        return units != 0 ? units < 0 : key(a) < key(b);
    });
    rows.erase(std::unique(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return key(a) == key(b); }), rows.end());
    grid.rows.setRows(std::move(rows));
    return grid;
}
}  // namespace

DetailBlock productionMovementsBlock() {
    DetailBlock b;
    b.order = 60;
    b.name = QStringLiteral("Produktionsbewegungen");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {-6100, -6110, -6120, -6130, -6140, -6150}); };
    b.build = movements;
    return b;
}

DetailBlock stockPlaceBlock() {
    DetailBlock b;
    b.order = 70;
    b.name = QStringLiteral("Lagerplatzbestand");
    b.serves = [](const DetailCall& c) { return c.typeCode == 7; };
    b.needsEntry = true;
    b.build = placeStock;
    return b;
}

}  // namespace mivo::navigator::lists
