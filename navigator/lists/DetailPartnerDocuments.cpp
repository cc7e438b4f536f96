// The document views of the detail grid: an address's order positions, the invoices a payment
// settled, an incoming invoice's cost lines and a stocktaking sheet's lines.
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailPartner.h"
#include "navigator/lists/DetailSourceRows.h"
#include "navigator/lists/TypeCodes.h"

#include <algorithm>
#include <set>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;
using db::Decimal;

// A null becomes an invalid date, which the sorting and the due-date calculation below both test
// for.
QDate dateOf(const QVariant& v) { return v.isNull() ? QDate() : typedValue(v, K::Date).toDate(); }

// Fetches all positions of the address's orders, sorts them in memory and only then cuts the list,
// because the cut depends on ties that a fixed row limit in the query would split.
std::optional<DetailGrid> addressPositions(const DetailCall& call) {
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    namespace T = F::artikel;
    const bool prices = call.request.salesPrices;
    std::vector<DetailCol> cols = {{QStringLiteral("Auftragsnummer"), K::Text}, {QStringLiteral("Artikelnummer"), K::Text},
                                   {QStringLiteral("Artikel"), K::Text},        {QStringLiteral("Anzahl"), K::Number},
                                   {QStringLiteral("Lieferdatum"), K::Date}};
    // The price is the last column, so leaving it out moves no other cell.
    if (prices)
        cols.push_back({QStringLiteral("Preis"), K::Number});
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 0);
    // An order without positions gives a row with its number alone.
    const QString text = db::sqlText(u"SELECT a.{}, t.{}, t.{}, d.{}, d.{}, d.{}, d.{}, a.{}, d.{} FROM {} a "
                                     u"LEFT JOIN {} d ON d.{} = a.{} AND d.\"row_deleted\" = ? "
                                     u"LEFT JOIN {} t ON t.{} = d.{} AND t.\"row_deleted\" = ? "
                                     u"WHERE a.\"row_deleted\" = ? AND a.{} = 11 AND a.{} = ?",
                                     A::auf_cfaufnr, T::art_nnr, T::art_ckbez, D::adt_nmenge, D::adt_dldate, D::adt_nvk, D::adt_nartid,
                                     A::auf_nid, D::adt_nid, A::kTable, D::kTable, D::adt_naufid, A::auf_nid, T::kTable, T::art_nid,
                                     D::adt_nartid2, A::auf_nstatus, A::auf_nadrid);
    // The three flags belong to positions, articles and orders, in the order of their question
    // marks; the address is call.nid. The cells s[0] to s[5] are for display, while s[6] to s[8]
    // hold the calculation article, order id and position id and serve only the sorting.
    std::vector<DetailRow> all = detailQuery(*db, text, {false, false, false, call.nid}, 9);
    // By delivery date, the empty dates first (the same on both engines), then by calculation
    // article; ties keep the order of the documents and positions.
    struct Key {
        QDate date;
        qint64 article;
        // These two only settle the order among ties; they take no part in the cut after the
        // fifteenth row.
        qint64 doc, pos;
    };
    // A null article or position reads as 0, so an order without positions ranks among the empty
    // dates with article 0.
    const auto keyOf = [](const DetailRow& r) {
        return Key{dateOf(r[4]), r[6].toLongLong(), r[7].toLongLong(), r[8].toLongLong()};
    };
    // Shared by the sorting and the cut, so both agree on what a tie is. Two empty dates count as
    // equal.
    const auto sameRank = [](const Key& a, const Key& b) { return a.date == b.date && a.article == b.article; };
    const auto rankLess = [](const Key& a, const Key& b) {
        // When just one of the two dates is empty, that row goes first; the comparison of dates
        // below then sees either two valid dates or two empty ones.
        if (a.date.isValid() != b.date.isValid())
            return !a.date.isValid();
        if (a.date != b.date)
            return a.date < b.date;
        return a.article < b.article;
    };
    std::stable_sort(all.begin(), all.end(), [&](const DetailRow& x, const DetailRow& y) {
        const Key a = keyOf(x), b = keyOf(y);
        if (!sameRank(a, b))
            return rankLess(a, b);
        // The order id, then the position id, make the sequence repeatable whatever order the
        // database delivers.
        return a.doc != b.doc ? a.doc < b.doc : a.pos < b.pos;
    });
    // The first fifteen, and every row that ties with the fifteenth on both keys.
    std::size_t shown = std::min<std::size_t>(all.size(), 15);
    // Row 15 is all[14], and it exists because the loop runs only with more than fifteen rows. If
    // rows 16 and 17 share its date and article, shown grows from 15 to 17 and stops at row 18.
    while (shown > 0 && shown < all.size() && sameRank(keyOf(all[shown]), keyOf(all[14])))
        ++shown;
    std::vector<DetailRow> rows;
    for (std::size_t i = 0; i < shown; ++i) {
        const DetailRow& s = all[i];
        // The sort keys are dropped here; the grid has no hidden columns, so each cell pushed must
        // have its shown column.
        DetailRow row = {s[0], s[1], s[2], s[3], s[4]};
        if (prices)
            row.push_back(s[5]);
        rows.push_back(std::move(row));
    }
    DetailGrid grid = detailGrid(cols, 0, std::move(rows));
    grid.linePrices = DetailPrices::Sales;
    return grid;
}

// Lists the documents tied to a payment with gross amount, two discounts and the dates derived
// from each document's own date. Price columns stand between date columns, so the row below has to
// be filled in the same interleaved order as cols.
std::optional<DetailGrid> paymentInvoices(const DetailCall& call) {
    namespace A = F::auftrag;
    namespace U = F::umsatzsteuer;
    const bool prices = call.request.salesPrices;
    std::vector<DetailCol> cols = {{QStringLiteral("Nr"), K::Text}, {QStringLiteral("Datum"), K::Date}};
    if (prices)
        cols.insert(cols.end(), {{QStringLiteral("Brutto"), K::Number}, {QStringLiteral("Skonto1"), K::Number}});
    cols.push_back({QStringLiteral("Skonto1_bis"), K::Date});
    if (prices)
        cols.push_back({QStringLiteral("Skonto2"), K::Number});
    // The document id closes the row as its one hidden column.
    cols.insert(cols.end(), {{QStringLiteral("Skonto2_bis"), K::Date}, {QString::fromUtf8("Fällig"), K::Date},
                             {QString::fromLatin1(A::auf_nid), K::Integer}});
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    // The target document comes from the selected row, while call.nid is the payment itself; the
    // query accepts a document that matches either.
    const qint64 target = detailRowValue(call, QStringLiteral("interne_aufid")).toLongLong();
    // The settled documents and the payment's target, each once; one without a VAT row is left out.
    const QString text = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, u.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} a "
                                     u"JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = ? "
                                     u"WHERE a.\"row_deleted\" = ? AND a.{} IN (13, 51) AND (a.{} = ? OR a.{} = ?) ORDER BY a.{}, a.{}",
                                     A::auf_cfaufnr, A::auf_deing, A::auf_nstatus, A::auf_nwertv, U::ums_nsatz, A::auf_nsko,
                                     A::auf_nsktag, A::auf_nsko2, A::auf_nsktag2, A::auf_nnetto, A::auf_nid, A::kTable, U::kTable,
                                     U::ums_nid, A::auf_nust, A::auf_nstatus, A::auf_nzahid, A::auf_nid, A::auf_deing, A::auf_nid);
    std::vector<DetailRow> rows;
    std::set<qint64> seen;
    const Decimal hundred(qint64(100));
    // Multiplies before dividing and rounds to two decimals: 2 percent of 238.00 is 4.76. A
    // calculation that fails yields zero.
    const auto percent = [&](const Decimal& amount, const Decimal& rate) {
        const Decimal d = Decimal::div(Decimal::mul(amount, rate).value_or(Decimal()), hundred).value_or(Decimal());
        return d.rescaled(2).value_or(d);
    };
    for (const DetailRow& s : detailQuery(*db, text, {false, false, call.nid, target}, 11)) {
        // The OR alone cannot return a document twice, but several VAT rows joined to it can. The
        // first one read wins, and its rate is the one used for the gross amount.
        if (!seen.insert(s[10].toLongLong()).second)
            continue;
        const QDate date = dateOf(s[1]);
        // Without a document date the cell stays empty. A null number of days counts as 0 and
        // gives the document date itself.
        const auto plusDays = [&](const QVariant& days) { return date.isValid() ? QVariant(date.addDays(days.toInt())) : QVariant(); };
        DetailRow row = {s[0], s[1]};
        // Declared outside the price branch because the second discount is pushed later, behind
        // the first discount date.
        Decimal gross, discount1, discount2;
        if (prices) {
            Decimal net = detailNumber(s[3]);
            if (s[2].toInt() == 51)
                net = -net;  // a credit note's amounts enter negated
            // The gross is net x (100 + rate) / 100: 200 at 19 percent gives 238. For a credit
            // note the net is already negated, so gross and both discounts come out negative.
            gross = Decimal::div(Decimal::mul(net, detailPlus(hundred, detailNumber(s[4]))).value_or(Decimal()), hundred).value_or(Decimal());
            // Rounded before the discounts are taken, so they are based on the gross amount that
            // is shown.
            gross = gross.rescaled(2).value_or(gross);
            discount1 = percent(gross, detailNumber(s[5]));
            discount2 = percent(gross, detailNumber(s[7]));
            row.insert(row.end(), {detailMoney(gross), detailMoney(discount1)});
        }
        row.push_back(plusDays(s[6]));
        if (prices)
            row.push_back(detailMoney(discount2));
        // The due date adds the auf_nnetto days to the document date, independently of the two
        // discount periods.
        row.insert(row.end(), {plusDays(s[8]), plusDays(s[9]), s[10]});
        rows.push_back(std::move(row));
    }
    DetailGrid grid = detailGrid(cols, 1, std::move(rows));
    grid.linePrices = DetailPrices::Sales;
    return grid;
}

// One row per cost line of the invoice call.nid, in the order of their ids, with the line total
// computed here.
std::optional<DetailGrid> costLines(const DetailCall& call) {
    namespace M = F::materf;
    namespace A = F::auftrag;
    namespace T = F::artikel;
    const bool prices = call.request.purchasePrices;
    std::vector<DetailCol> cols = {{QStringLiteral("Auftrag"), K::Text},   {QStringLiteral("Artikel"), K::Text},
                                   {QString::fromUtf8("Länge"), K::Number}, {QStringLiteral("Breite"), K::Number},
                                   {QStringLiteral("Menge"), K::Number},    {QStringLiteral("Lieferant"), K::Text},
                                   {QStringLiteral("Notiz"), K::Text}};
    // Without the purchase-price right the prices are neither read nor shown.
    if (prices)
        cols.insert(cols.end(), {{QStringLiteral("Ek"), K::Number}, {QStringLiteral("Preis"), K::Number}, {QStringLiteral("Gesamt"), K::Number}});
    // These three ids are the hidden tail; their number must equal the 3 passed to detailGrid in
    // both returns.
    cols.insert(cols.end(), {{QString::fromLatin1(M::maf_nid), K::Integer}, {QString::fromLatin1(M::maf_nartid), K::Integer},
                             {QString::fromLatin1(M::maf_nadrid), K::Integer}});
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 3);
    // The article and order are joined with LEFT JOIN and their deleted flags are tested in the
    // join condition. A cost line whose article or order is deleted therefore remains, with those
    // cells empty; in the WHERE part the test would remove the line.
    const QString text = db::sqlText(u"SELECT a.{}, m.{}, t.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{} FROM {} m "
                                     u"LEFT JOIN {} t ON t.{} = m.{} AND t.\"row_deleted\" = ? "
                                     u"LEFT JOIN {} a ON a.{} = m.{} AND a.\"row_deleted\" = ? "
                                     u"WHERE m.\"row_deleted\" = ? AND m.{} = ? ORDER BY m.{}",
                                     A::auf_cfaufnr, M::maf_cbez, T::art_ckbez, M::maf_h, M::maf_b, M::maf_nmenge, M::maf_clief,
                                     M::maf_cnotiz, M::maf_nek, M::maf_npreis, M::maf_nid, M::maf_nartid, M::maf_nadrid, M::kTable,
                                     T::kTable, T::art_nid, M::maf_nartid, A::kTable, A::auf_nid, M::maf_naufid, M::maf_nergid, M::maf_nid);
    std::vector<DetailRow> rows;
    for (const DetailRow& s : detailQuery(*db, text, {false, false, false, call.nid}, 13)) {
        const QString own = s[1].toString().trimmed();
        // The line's own text comes first, and the article's name steps in only when that text is
        // empty or blank. The trimmed copy serves the test alone; the cell gets the text as
        // stored.
        DetailRow row = {s[0], own.isEmpty() ? s[2] : s[1], s[3], s[4], s[5], s[6], s[7]};
        // The total is quantity s[5] times price s[9]; the Ek in s[8] is shown but not multiplied.
        // A quantity of 4 at a price of 12.50 gives 50.
        if (prices)
            row.insert(row.end(), {s[8], s[9], detailMoney(detailProduct(detailNumber(s[5]), detailNumber(s[9])))});
        row.insert(row.end(), {s[10], s[11], s[12]});
        rows.push_back(std::move(row));
    }
    return detailGrid(cols, 3, std::move(rows));
}

// Shows the lines of the sheet call.nid by their running number, with the id deciding between
// equal numbers.
std::optional<DetailGrid> stocktakingLines(const DetailCall& call) {
    namespace I = F::invdetails;
    namespace T = F::artikel;
    namespace L = F::lagerplatz;
    const bool prices = call.request.purchasePrices;
    std::vector<DetailCol> cols = {{QStringLiteral("Lfd"), K::Integer},      {QStringLiteral("Inventar"), K::Text},
                                   {QStringLiteral("Artikel"), K::Text},     {QString::fromUtf8("Länge"), K::Number},
                                   {QStringLiteral("Breite"), K::Number},    {QString::fromUtf8("Stärke"), K::Number},
                                   {QStringLiteral("Gewicht"), K::Number},   {QStringLiteral("Notiz"), K::Text},
                                   {QStringLiteral("Lagerplatz"), K::Text},  {QStringLiteral("Menge"), K::Number}};
    // The price columns stand between the quantity and the hidden id, and the row below inserts
    // its three price cells at the same place.
    if (prices)
        cols.insert(cols.end(), {{QStringLiteral("Ek"), K::Number}, {QStringLiteral("Preis"), K::Number}, {QStringLiteral("Gesamt"), K::Number}});
    cols.push_back({QString::fromLatin1(I::ind_nid), K::Integer});
    db::Database* db = call.request.db;
    if (!db || call.nid == 0)
        return detailGrid(cols, 1);  // no sheet (an empty list): no lines
    // Option box 1: only the lines counted with a quantity.
    const QString text = db::sqlText(u"SELECT i.{}, i.{}, t.{}, i.{}, i.{}, i.{}, i.{}, i.{}, l.{}, i.{}, t.{}, i.{}, i.{} FROM {} i "
                                     u"LEFT JOIN {} t ON t.{} = i.{} AND t.\"row_deleted\" = ? "
                                     u"LEFT JOIN {} l ON l.{} = i.{} AND l.\"row_deleted\" = ? "
                                     u"WHERE i.\"row_deleted\" = ? AND i.{} = ?%1 ORDER BY i.{}, i.{}",
                                     I::ind_nlfd, I::ind_cnr, T::art_ckbez, I::ind_nh, I::ind_nb, I::ind_ndick, I::ind_ngew, I::ind_cnotiz,
                                     L::lpl_cbez, I::ind_nmenge, T::art_nek, I::ind_npreis, I::ind_nid, I::kTable, T::kTable, T::art_nid,
                                     I::ind_nartid, L::kTable, L::lpl_nid, I::ind_nplid, I::ind_ninvid, I::ind_nlfd, I::ind_nid)
                             .arg(call.request.box1 ? db::sqlText(u" AND COALESCE(i.{}, 0) <> 0", I::ind_nmenge) : QString());
    std::vector<DetailRow> rows;
    // The four values fit with or without the option box, because its condition adds no question
    // mark. The first three are the deleted flags of articles, storage places and lines.
    for (const DetailRow& s : detailQuery(*db, text, {false, false, false, call.nid}, 13)) {
        // The query's first ten columns stand in the same order as the first ten grid columns and
        // are copied as a block, so a change to one list needs the same change in the other.
        DetailRow row(s.begin(), s.begin() + 10);
        // The total uses the price stored on the line, s[11]; the Ek in s[10] comes from the
        // article and is shown for comparison only.
        if (prices)
            row.insert(row.end(), {s[10], s[11], detailMoney(detailProduct(detailNumber(s[9]), detailNumber(s[11])))});
        // The line id is the one hidden column and must come last, behind any price cells.
        row.push_back(s[12]);
        rows.push_back(std::move(row));
    }
    return detailGrid(cols, 1, std::move(rows));
}
}  // namespace

DetailBlock addressPositionsBlock() {
    DetailBlock b;
    b.order = 21;
    b.name = QStringLiteral("Positionen der Adresse");
    // Both signs of the code lead to the same builder, which does not look at the code again.
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {1996, -1996}); };
    b.build = addressPositions;
    return b;
}

DetailBlock paymentInvoicesBlock() {
    DetailBlock b;
    b.order = 23;
    b.name = QStringLiteral("Rechnungen der Zahlung");
    // Only this one code is served; the builder relies on its rows carrying interne_aufid.
    b.serves = [](const DetailCall& c) { return c.typeCode == 65; };
    b.build = paymentInvoices;
    return b;
}

DetailBlock costLinesBlock() {
    DetailBlock b;
    b.order = 24;
    b.name = QStringLiteral("Kostenzeilen der Eingangsrechnung");
    // Both codes must deliver the incoming invoice's id in call.nid, since the builder filters the
    // cost lines by it.
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {32, 1032}); };
    b.build = costLines;
    return b;
}

DetailBlock stocktakingLinesBlock() {
    DetailBlock b;
    b.order = 26;
    b.name = QStringLiteral("Inventurzeilen");
    b.serves = [](const DetailCall& c) { return c.typeCode == 7001; };
    // Lets the block run on an empty list as well. The id is then 0, and the builder answers with
    // the headers and no lines.
    b.needsRows = false;
    b.build = stocktakingLines;
    return b;
}

}  // namespace mivo::navigator::lists
