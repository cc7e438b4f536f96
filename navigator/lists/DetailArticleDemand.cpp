// The order proposals' detail: the open demand of the article with the day it must be ordered,
// or its purchase history.
#include "navigator/lists/DetailArticleDemand.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/Auftragsbestand.h"

#include <QSqlQuery>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
namespace O = F::auftrag;
namespace D = F::auftragdetail;
namespace S = F::bestell;
namespace B = F::bestelldetails;
using K = ColumnKind;

// A stored date, the empty date as an invalid one.
QDate dateOf(const QVariant& v) { return typedValue(v, K::Date).toDate(); }

// Collects the undeleted holidays as a set, against which orderDateBefore tests its days. Rows
// with an empty date drop out because dateOf makes them invalid.
QSet<QDate> holidays(db::Database& db) {
    namespace H = F::feiertag;
    QSet<QDate> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = ?", H::fei_ddate, H::kTable), {false});
    while (q.next()) {
        const QDate d = dateOf(q.value(0));
        if (d.isValid())
            out.insert(d);
    }
    return out;
}

// The request's own setting function wins where it is given; without it the global test setting
// answers. Nothing but "1", after trimming, switches the revised production on, so an empty value
// means off.
bool revisedProduction(const DetailCall& call) {
    static const QString key = QString::fromUtf8("Änderungen Produktion");
    const QString v = call.request.setting ? call.request.setting(key, QStringLiteral("0"), {}) : frame::gettestsetting(key);
    return v.trimmed() == QLatin1String("1");
}

// Hands over the index of the last column, which in both variants is the id; a column added behind
// the id would break that.
ResultSet emptyRows(const QStringList& names, const std::vector<K>& kinds) { return ResultSet(names, kinds, int(names.size()) - 1); }

// Variant 1: the positions the open-order count takes, with their order dates.
DetailGrid openDemand(const DetailCall& call) {
    // Names, kinds and the row built in the loop run in parallel, eleven entries in the same
    // order. A new column has to enter all three at the same place, before the id.
    const QStringList names = {QStringLiteral("Typ"),         QStringLiteral("Auftrag"),      QStringLiteral("Position"),
                               QStringLiteral("Menge"),       QStringLiteral("Geliefert"),    QStringLiteral("Gefertigt"),
                               QStringLiteral("Offen"),       QStringLiteral("Liefertermin"), QStringLiteral("Fertigungsbeginn"),
                               QStringLiteral("Bestelltermin"), QString::fromLatin1(D::adt_nid)};
    const std::vector<K> kinds = {K::Text, K::Text, K::Text, K::Number, K::Number, K::Number, K::Number, K::Date, K::Date, K::Date, K::Integer};
    DetailGrid grid(emptyRows(names, kinds));
    grid.hiddenTail = 1;
    grid.openIsAmount = false;  // open quantities, never summed
    db::Database* db = call.request.db;
    if (!db || call.nid <= 0)
        return grid;
    stock::OpenOrderSettings settings;
    settings.aenderungenProduktion = true;
    // The count decides which positions are open; the query further down merely fetches their
    // values by id and repeats none of its conditions.
    const std::vector<stock::CountedPosition> counted = stock::auftragsbestand(*db, 0, settings, call.nid, false, true);
    if (counted.empty())
        return grid;

    // The replenishment time of the list row; empty: no order dates.
    const ResultSet& list = *call.request.list;
    // The list need not hold this column: a missing column, a null and a blank text alike leave
    // the order dates empty and spare the holiday query. A "0" passes this test, but
    // orderDateBefore then gives no date.
    const int wbzColumn = list.column(QString::fromLatin1(F::artikel::art_nwbz));
    const QVariant wbz = wbzColumn >= 0 ? list.value(call.request.row, wbzColumn) : QVariant();
    const bool dated = !wbz.isNull() && !wbz.toString().trimmed().isEmpty();
    const QSet<QDate> off = dated ? holidays(*db) : QSet<QDate>();

    const QString text = db::sqlText(u"SELECT o.{}, o.{}, d.{}, d.{}, d.{}, d.{}, d.{}, o.{}, d.{}, o.{} FROM {} d JOIN {} o ON o.{} = d.{} "
                                     u"WHERE d.{} = ?",
                                     O::auf_lprod, O::auf_cfaufnr, D::adt_npos, D::adt_nmenge, D::adt_ngeliefert, D::adt_ngefertigt,
                                     D::adt_dldate, O::auf_dldate, D::adt_dvon, O::auf_dvon, D::kTable, O::kTable, O::auf_nid,
                                     D::adt_naufid, D::adt_nid);
    std::vector<std::vector<QVariant>> rows;
    for (const stock::CountedPosition& c : counted) {
        // One query per counted position keeps the order of the count; a position whose row or
        // order isn't found is skipped.
        QSqlQuery q = db->exec(text, {c.adtId});
        if (!q.next())
            continue;
        const bool production = typedValue(q.value(0), K::Logical).toBool();
        const double qty = q.value(3).toDouble(), delivered = q.value(4).toDouble(), made = q.value(5).toDouble();
        // The position's own date goes first; its order's date steps in when that one is empty.
        const auto date = [&](int own, int doc) {
            const QDate d = dateOf(q.value(own));
            return d.isValid() ? d : dateOf(q.value(doc));
        };
        const QDate delivery = date(6, 7), begin = date(8, 9);
        // Production orders count back from their begin, sales orders from their delivery date.
        const QDate orderDate = dated ? orderDateBefore(production ? begin : delivery, wbz.toInt(), off) : QDate();
        // The open quantity depends on the kind: with 10 ordered, 4 made and 2 delivered a
        // production order has 6 open, a sales order 8.
        std::vector<QVariant> row = {
            production ? QStringLiteral("Produktionsauftrag") : QStringLiteral("Vertriebsauftrag"),
            q.value(1),
            q.value(2),
            q.value(3),
            q.value(4),
            q.value(5),
            production ? qty - made : qty - delivered,
            delivery.isValid() ? QVariant(delivery) : QVariant(),
            begin.isValid() ? QVariant(begin) : QVariant(),
            orderDate.isValid() ? QVariant(orderDate) : QVariant(),
            c.adtId,
        };
        for (std::size_t i = 0; i < row.size(); ++i)
            if (!row[i].isNull())
                row[i] = typedValue(row[i], kinds[i]);
        rows.push_back(std::move(row));
    }
    grid.rows.setRows(std::move(rows));
    return grid;
}

// Variant 2: every purchase order position of the article, newest order first.
DetailGrid purchaseHistory(const DetailCall& call) {
    const bool prices = call.request.purchasePrices;
    QStringList names = {QStringLiteral("Bestellnr"), QStringLiteral("Bestelldatum"), QStringLiteral("Liefertermin"),
                         QStringLiteral("Geliefert_am"), QStringLiteral("Liefertage"), QStringLiteral("Menge"), QStringLiteral("Geliefert")};
    std::vector<K> kinds = {K::Text, K::Date, K::Date, K::Date, K::Integer, K::Number, K::Number};
    // The price goes in before the id, which must stay the last, hidden column; the row below
    // follows the same condition.
    if (prices) {
        names << QStringLiteral("Preis");
        kinds.push_back(K::Number);
    }
    names << QString::fromLatin1(S::bes_nid);
    kinds.push_back(K::Integer);
    DetailGrid grid(emptyRows(names, kinds));
    grid.hiddenTail = 1;
    grid.openIsAmount = false;
    db::Database* db = call.request.db;
    if (!db || call.nid <= 0)
        return grid;
    // Deleted rows and orders with a status other than 0 stay out. Orders of the same day follow
    // by falling id, their positions by rising id. The price is read in any case as column 6, but
    // enters the row only with the right.
    const QString text = db::sqlText(u"SELECT s.{}, s.{}, s.{}, b.{}, b.{}, b.{}, b.{}, s.{} FROM {} b JOIN {} s ON s.{} = b.{} "
                                     u"AND s.\"row_deleted\" = ? WHERE b.\"row_deleted\" = ? AND b.{} = ? AND s.{} = 0 "
                                     u"ORDER BY s.{} DESC, s.{} DESC, b.{}",
                                     S::bes_nextid, S::bes_dbdate, S::bes_dldate, B::bdt_dldate2, B::bdt_nmenge, B::bdt_nmenge2,
                                     B::bdt_npreis, S::bes_nid, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, B::bdt_nartid,
                                     S::bes_nstatus, S::bes_dbdate, S::bes_nid, B::bdt_nid);
    QSqlQuery q = db->exec(text, {false, false, call.nid});
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
        // Calendar days, unlike the working days of orderDateBefore: ordered on a Monday and
        // delivered on the Monday after gives 7.
        const QDate ordered = dateOf(q.value(1)), delivered = dateOf(q.value(3));
        // Not delivered yet (or no order date): no delivery days.
        const QVariant days = ordered.isValid() && delivered.isValid() ? QVariant(ordered.daysTo(delivered)) : QVariant();
        std::vector<QVariant> row = {q.value(0), q.value(1), q.value(2), q.value(3), days, q.value(4), q.value(5)};
        if (prices)
            row.push_back(q.value(6));
        row.push_back(q.value(7));
        for (std::size_t i = 0; i < row.size(); ++i)
            if (!row[i].isNull())
                row[i] = typedValue(row[i], kinds[i]);
        rows.push_back(std::move(row));
    }
    grid.rows.setRows(std::move(rows));
    return grid;
}

// Yields a grid in both cases, never nullopt; an article without demand or orders gets the columns
// with no rows.
std::optional<DetailGrid> build(const DetailCall& call) {
    return revisedProduction(call) && call.request.box1 ? openDemand(call) : purchaseHistory(call);
}
}  // namespace

// Steps back day by day and lowers the count only on a working day. From a Monday with 3 days and
// the Thursday before a holiday: Sunday and Saturday pass, Friday is 1, Thursday passes, Wednesday
// is 2, Tuesday 3, so Tuesday is the result.
QDate orderDateBefore(const QDate& start, int days, const QSet<QDate>& holidays) {
    if (!start.isValid() || days == 0)
        return {};
    QDate d = start;
    // The step comes before the test, which keeps the start out of the count; a negative count
    // never enters the loop.
    for (int left = days; left > 0;) {
        d = d.addDays(-1);
        if (d.dayOfWeek() <= 5 && !holidays.contains(d))
            --left;
    }
    return d;
}

// needsEntry keeps its default, so the block doesn't ask for a current article; both variants
// answer an id of 0 with an empty grid.
DetailBlock articleDemandBlock() {
    DetailBlock b;
    b.order = 22;
    b.name = QStringLiteral("Bestellvorschlag");
    b.serves = [](const DetailCall& c) { return c.typeCode == -3001; };
    b.build = build;
    return b;
}

}  // namespace mivo::navigator::lists
