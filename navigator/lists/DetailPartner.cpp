// The partner statistics of the detail grid: what a supplier was ordered and invoiced, what a
// customer was invoiced, in the statistics row's year or month.
#include "navigator/lists/DetailPartner.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Functions.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailDocumentRows.h"

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;
using db::Decimal;

// The partner comes from the selected statistics row, not from call.nid. A value that is no number
// becomes 0.
qint64 partnerOf(const DetailCall& call) { return detailRowValue(call, QStringLiteral("interne_adrid")).toLongLong(); }

// Reads one database row per order position and folds them into one grid row per order, with the
// value as the sum of quantity times price.
std::optional<DetailGrid> supplierPurchases(const DetailCall& call) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    const bool prices = call.request.purchasePrices;
    // The order of these columns is the order in which the cells are pushed below; the value
    // column exists only with the purchase-price right. The single hidden column at the end
    // carries the order id.
    const std::vector<DetailCol> cols = detailDocumentColumns({{QStringLiteral("Bestellnr"), K::Text}, {QStringLiteral("Bestelldatum"), K::Date}},
                                                              prices, {{QStringLiteral("Wert"), K::Number}}, S::bes_nid);
    db::Database* db = call.request.db;
    // Without a database the grid still gets its headers, just no rows.
    if (!db)
        return detailGrid(cols, 1);
    const int year = detailRowYear(call);
    // Joined to their positions: an order without positions does not appear.
    QString text = db::sqlText(u"SELECT s.{}, s.{}, b.{}, b.{}, s.{} FROM {} s JOIN {} b ON b.{} = s.{} AND b.\"row_deleted\" = ? "
                               u"WHERE s.\"row_deleted\" = ? AND s.{} = 0 AND s.{} = ? AND s.{} >= ? AND s.{} < ?",
                               S::bes_nextid, S::bes_dbdate, B::bdt_nmenge, B::bdt_npreis, S::bes_nid, S::kTable, B::kTable,
                               B::bdt_nbesid, S::bes_nid, S::bes_nstatus, S::bes_nadrid, S::bes_dbdate, S::bes_dbdate);
    // The values follow the question marks from left to right, so the flag of the joined positions
    // comes before the one of the orders. The period is half open: for 2024 it runs from 1 January
    // 2024 up to but not including 1 January 2025.
    QVariantList params = {false, false, partnerOf(call), QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    // The restriction changes text and parameters together and must come before the ORDER BY is
    // appended, because a condition cannot follow the sorting.
    detailRestrict(text, params, detailFolderRestriction(call, db::sqlText(u"s.{}", S::bes_nid)));
    text += db::sqlText(u" ORDER BY s.{} DESC, s.{} DESC, b.{}", S::bes_dbdate, S::bes_nid, B::bdt_nid);
    DetailDocumentSums orders(2, 1);
    for (const DetailRow& s : detailQuery(*db, text, params, 5)) {
        // The sum is taken by reference under the order id s[4], so every further position adds to
        // the same order. Positions of 2 x 10 and 3 x 5 leave 20 and then 35.
        Decimal& value = orders.of(s[4].toLongLong(), s)[0];
        value = detailPlus(value, detailProduct(detailNumber(s[2]), detailNumber(s[3])));
    }
    return detailGrid(cols, 1, orders.rows([prices](DetailRow& row, const std::vector<Decimal>& value) {
        // The cell is added under the same condition as its column; otherwise the id behind it
        // would slip into the wrong column.
        if (prices)
            row.push_back(detailMoney(value[0]));
    }));
}

// One row per incoming invoice or credit note of the year, newest first, with the control sum
// gathered in the same pass and written to the first footer slot.
std::optional<DetailGrid> incomingInvoices(const DetailCall& call) {
    namespace E = F::eingangsrg;
    const bool prices = call.request.purchasePrices;
    const std::vector<DetailCol> cols = detailDocumentColumns(
        {{QStringLiteral("Nr"), K::Text}, {QStringLiteral("Datum"), K::Date}}, prices,
        {{QStringLiteral("Wert"), K::Number}, {QStringLiteral("Fracht"), K::Number}, {QStringLiteral("Gesamt"), K::Number}}, E::erg_nid);
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    const int year = detailRowYear(call);
    QString text = db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, e.{} FROM {} e WHERE e.\"row_deleted\" = ? AND e.{} = ? "
                               u"AND e.{} IN (0, 1) AND e.{} >= ? AND e.{} < ?",
                               E::erg_crgnr, E::erg_ddatum, E::erg_nart, E::erg_nrgnetto, E::erg_nfracht, E::erg_nid, E::kTable,
                               E::erg_nadrid, E::erg_nart, E::erg_ddatum, E::erg_ddatum);
    // Same order as the question marks: deleted flag, partner, start and excluded end of the year.
    QVariantList params = {false, partnerOf(call), QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    detailRestrict(text, params, detailFolderRestriction(call, db::sqlText(u"e.{}", E::erg_nid)));
    text += db::sqlText(u" ORDER BY e.{} DESC, e.{} DESC", E::erg_ddatum, E::erg_nid);
    std::vector<DetailRow> rows;
    Decimal control;
    for (const DetailRow& s : detailQuery(*db, text, params, 6)) {
        DetailRow row = {s[0], s[1]};
        // Without the right no amount is computed, and the control sum is not written to the
        // footer either.
        if (prices) {
            // A credit note's amounts enter negated.
            const bool credit = s[2].toInt() == 1;
            Decimal net = detailNumber(s[3]), freight = detailNumber(s[4]);
            if (credit) {
                net = -net;
                freight = -freight;
            }
            // The stored amount includes the freight, so the value is what remains without it. An
            // invoice of 119 with 19 freight shows 100, 19 and 119; as a credit note it shows
            // -100, -19 and -119, since both parts are negated before the subtraction.
            const Decimal value = detailPlus(net, -freight);
            // The control sum adds the values without freight, so it matches the Wert column and
            // not Gesamt.
            control = detailPlus(control, value);
            row.insert(row.end(), {detailMoney(value), detailMoney(freight), detailMoney(net)});
        }
        // The id goes last because the grid is built with a hidden tail of one column.
        row.push_back(s[5]);
        rows.push_back(std::move(row));
    }
    DetailGrid grid = detailGrid(cols, 1, std::move(rows));
    if (prices)
        grid.footer[0] = QStringLiteral("Kontrollsumme ") + expr::fn::transformNumber(control, QStringLiteral("###,###,###,###.##"));
    return grid;
}

// Serves the year and the month block; byMonth only narrows the period, while query, signs and
// columns are shared.
std::optional<DetailGrid> customerTurnover(const DetailCall& call, bool byMonth) {
    namespace A = F::auftrag;
    const bool prices = call.request.salesPrices;
    const std::vector<DetailCol> cols = detailDocumentColumns({{QStringLiteral("Rechnung"), K::Text}, {QStringLiteral("Datum"), K::Date}},
                                                              prices, {{QStringLiteral("Wert"), K::Number}}, A::auf_nid);
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    const int year = detailRowYear(call);
    // The end date is excluded in both cases, so the month branch has to replace both bounds.
    QDate from(year, 1, 1), to(year + 1, 1, 1);
    if (byMonth) {
        const int month = detailRowValue(call, QStringLiteral("monat")).toInt();
        if (month < 1 || month > 12)
            return detailGrid(cols, 1);  // a row without its month has no turnover details
        from = QDate(year, month, 1);
        // addMonths carries over the year: December 2024 ends before 1 January 2025.
        to = from.addMonths(1);
    }
    // "umsatzabschlag" 1 leaves the credit notes out.
    const bool withCredits = detailSwitch(call, QStringLiteral("umsatzabschlag")) != QLatin1String("1");
    const QString text = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} a WHERE a.\"row_deleted\" = ? AND a.{} = ? "
                                     u"AND a.{} >= ? AND a.{} < ? AND a.{} IN (13, %1) ORDER BY a.{}, a.{}",
                                     A::auf_cfaufnr, A::auf_deing, A::auf_nstatus, A::auf_nrgtyp, A::auf_nwertv, A::auf_nwert, A::auf_nid,
                                     A::kTable, A::auf_nadrid, A::auf_dbudat, A::auf_dbudat, A::auf_nstatus, A::auf_deing, A::auf_nid)
                             .arg(withCredits ? 51 : 13);
    // The query tests the period on auf_dbudat, while the Datum column and the sorting use
    // auf_deing, so a shown date may lie outside the chosen period. Without credit notes the
    // status list becomes (13, 13), which admits status 13 alone.
    std::vector<DetailRow> rows;
    for (const DetailRow& s : detailQuery(*db, text, {false, partnerOf(call), from, to}, 7)) {
        DetailRow row = {s[0], s[1]};
        if (prices) {
            const Decimal net = detailNumber(s[4]);
            Decimal value = net;
            // The status is tested before the invoice type. With a net of 100 and a full value of
            // 500, status 51 gives -100, type 3 gives 500 and anything else 100. When credit notes
            // are left out, neither special case applies and a down-payment invoice counts with
            // its net of 100 too.
            if (withCredits && s[2].toInt() == 51)
                value = -net;
            else if (withCredits && s[3].toInt() == 3)
                value = detailNumber(s[5]);  // a down-payment invoice counts with its full value
            row.push_back(detailMoney(value));
        }
        row.push_back(s[6]);
        rows.push_back(std::move(row));
    }
    DetailGrid grid = detailGrid(cols, 1, std::move(rows));
    // The grid's default is the purchase right; these are sales figures, so the line totals must
    // follow the sales right.
    grid.linePrices = DetailPrices::Sales;
    return grid;
}
}  // namespace

DetailBlock supplierPurchasesBlock() { return detailBlock(16, QStringLiteral("Einkäufe des Lieferanten"), {1012, -1012}, supplierPurchases); }

DetailBlock incomingInvoicesBlock() {
    return detailBlock(17, QStringLiteral("Eingangsrechnungen des Lieferanten"), {2032, -2032}, incomingInvoices);
}

DetailBlock customerTurnoverBlock() {
    // A block's builder takes the call alone, so the lambda fixes the year or month choice.
    return detailBlock(18, QStringLiteral("Umsatz des Kunden"), {1013, -1013}, [](const DetailCall& c) { return customerTurnover(c, false); });
}

DetailBlock customerMonthTurnoverBlock() {
    return detailBlock(20, QStringLiteral("Monatsumsatz des Kunden"), {3013, -3013}, [](const DetailCall& c) { return customerTurnover(c, true); });
}

}  // namespace mivo::navigator::lists
