// The article views of the detail grid over documents: the purchase orders of the row's year
// and the sales documents of the navigator's year that hold the article, by page.
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailArticle.h"
#include "navigator/lists/DetailDocumentRows.h"

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;
using db::Decimal;

// One row per purchase position, not summed per order, so an order holding the article twice shows
// twice.
std::optional<DetailGrid> purchaseOrdersOfYear(const DetailCall& call) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    const bool prices = call.request.purchasePrices;
    // The helper adds the value column by the price right and the order's id at the end; the rows
    // below are built by the same rule and must match it in number and order.
    const std::vector<DetailCol> cols = detailDocumentColumns({{QStringLiteral("Bestellnr"), K::Text},
                                                               {QStringLiteral("Bestelldatum"), K::Date},
                                                               {QStringLiteral("Bezeichnung"), K::Text, 80, true},
                                                               {QStringLiteral("Abmessungen"), K::Text, 80, true},
                                                               {QStringLiteral("Menge"), K::Number},
                                                               {QStringLiteral("Lieferdatum"), K::Date},
                                                               {QStringLiteral("Liefermenge"), K::Number}},
                                                              prices, {{QStringLiteral("Wert"), K::Number}}, S::bes_nid);
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    const int year = detailRowYear(call);
    QString text = db::sqlText(u"SELECT s.{}, s.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, s.{} FROM {} b "
                               u"JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = ? "
                               u"WHERE b.\"row_deleted\" = ? AND b.{} = ? AND s.{} = 0 AND s.{} >= ? AND s.{} < ?",
                               S::bes_nextid, S::bes_dbdate, B::bdt_mpos, B::bdt_mtext2, B::bdt_nmenge, B::bdt_dldate2, B::bdt_nmenge2,
                               B::bdt_npreis, S::bes_nid, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, B::bdt_nartid,
                               S::bes_nstatus, S::bes_dbdate, S::bes_dbdate);
    // Values in the order of the question marks: both deleted flags, the article, then the year as
    // a half-open range, so that 31 December counts up to its last moment.
    QVariantList params = {false, false, call.nid, QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    // The restriction brings text and values together; it has to come after the query's own values
    // and before the ORDER BY.
    detailRestrict(text, params, detailFolderRestriction(call, db::sqlText(u"s.{}", S::bes_nid)));
    text += db::sqlText(u" ORDER BY s.{} DESC, s.{} DESC, b.{}", S::bes_dbdate, S::bes_nid, B::bdt_nid);
    std::vector<DetailRow> rows;
    // Of the nine columns the first seven are shown as they are, the price is column 7 and the
    // order's id column 8.
    for (DetailRow& s : detailQuery(*db, text, params, 9)) {
        DetailRow row(s.begin(), s.begin() + 7);
        // The value goes by the ordered quantity, not the delivered one: 10 ordered and 4
        // delivered at 2.50 give 25.
        if (prices)
            row.push_back(detailMoney(detailProduct(detailNumber(s[4]), detailNumber(s[7]))));
        row.push_back(s[8]);
        rows.push_back(std::move(row));
    }
    return detailGrid(cols, 1, std::move(rows));
}

// The document kinds of a page of the sales lists and the captions of its number and date.
struct SalesPage {
    std::vector<int> kinds;
    const char* number;
    const char* date;
};
// Any page other than 2, 3 and 4 falls to the invoices, which take in the credit notes, kind 51.
SalesPage salesPage(int page) {
    switch (page) {
    case 2: return {{14}, "Lieferschein", "Lieferdatum"};
    case 3: return {{11}, "Auftrag", "Auftragsdatum"};
    case 4: return {{114}, "Auftrag", "Versanddatum"};
    default: return {{13, 51}, "Rechnung", "Rechnungsdatum"};
    }
}

std::optional<DetailGrid> salesDocuments(const DetailCall& call) {
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    namespace R = F::adresse;
    const bool prices = call.request.salesPrices;
    const SalesPage page = salesPage(call.request.page);
    const std::vector<DetailCol> cols = detailDocumentColumns({{QString::fromUtf8(page.number), K::Text},
                                                               {QString::fromUtf8(page.date), K::Date},
                                                               {QStringLiteral("Kunde"), K::Text},
                                                               {QStringLiteral("Betreff"), K::Text},
                                                               {QStringLiteral("Menge"), K::Number}},
                                                              prices, {{QStringLiteral("Wert"), K::Number}}, A::auf_nid);
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    // Here the navigator's year counts, not the list row's as in the purchase view.
    const int year = detailYear(call);
    // Each position once, whether it holds the article as master or as calculation article.
    QString text = db::sqlText(u"SELECT a.{}, a.{}, c.{}, a.{}, a.{}, d.{}, d.{}, a.{} FROM {} d "
                               u"JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = ? "
                               u"LEFT JOIN {} c ON c.{} = a.{} AND c.\"row_deleted\" = ? "
                               u"WHERE d.\"row_deleted\" = ? AND (d.{} = ? OR d.{} = ?) AND a.{} >= ? AND a.{} < ? AND a.{} IN (",
                               A::auf_cfaufnr, A::auf_deing, R::adr_cmatch, A::auf_cbetreff, A::auf_nstatus, D::adt_nmenge, D::adt_nvk,
                               A::auf_nid, D::kTable, A::kTable, A::auf_nid, D::adt_naufid, R::kTable, R::adr_nid, A::auf_nadrid,
                               D::adt_nartid2, D::adt_nartid, A::auf_dbudat, A::auf_dbudat, A::auf_nstatus);
    // The three deleted flags stand for the document, the customer and the position. The article
    // comes twice for its two columns, and the kinds have to follow the year because their IN list
    // closes the condition. A deleted customer only leaves the name empty, thanks to the LEFT
    // JOIN.
    QVariantList params = {false, false, false, call.nid, call.nid, QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    for (int kind : page.kinds)
        params << kind;
    text += db::placeholders(qsizetype(page.kinds.size())) + u')';
    detailRestrict(text, params, detailFolderRestriction(call, db::sqlText(u"a.{}", A::auf_nid)));
    // DetailDocumentSums keeps the order of first arrival, so this sort also puts the documents
    // newest first.
    text += db::sqlText(u" ORDER BY a.{} DESC, a.{} DESC, d.{}", A::auf_deing, A::auf_nid, D::adt_nid);
    // One row per document: its quantity and value over the positions that hold the article;
    // a credit note's enter negated.
    DetailDocumentSums documents(4, 2);
    for (const DetailRow& s : detailQuery(*db, text, params, 8)) {
        const bool credit = s[4].toInt() == 51;
        Decimal qty = detailNumber(s[5]);
        // The product is taken before the signs turn, so quantity and value are each negated once.
        // A credit note with 2 at 10 and 1 at 5 ends at -3 and -25.
        Decimal value = detailProduct(qty, detailNumber(s[6]));
        if (credit) {
            qty = -qty;
            value = -value;
        }
        // The reference is good until the next of() call, which may move the sums when a new
        // document comes in.
        std::vector<Decimal>& sum = documents.of(s[7].toLongLong(), s);
        sum[0] = detailPlus(sum[0], qty);
        sum[1] = detailPlus(sum[1], value);
    }
    // Appends the quantity and, with the right, the value behind the four shown columns; rows()
    // itself adds the id, so it must not be added here.
    DetailGrid grid = detailGrid(cols, 1, documents.rows([prices](DetailRow& row, const std::vector<Decimal>& sum) {
        row.push_back(QVariant(sum[0].toDouble()));
        if (prices)
            row.push_back(detailMoney(sum[1]));
    }));
    // Makes lineSums test the right to sales prices instead of purchase prices.
    grid.linePrices = DetailPrices::Sales;
    return grid;
}
}  // namespace

DetailBlock purchaseOrdersOfYearBlock() { return detailBlock(14, QStringLiteral("Bestellungen des Jahres"), {1002, -1002}, purchaseOrdersOfYear); }

// The page is read when the grid is built, so one block serves all pages.
DetailBlock articleSalesDocumentsBlock() {
    return detailBlock(15, QStringLiteral("Belege des Artikels"), {1062, 2062, 2063, -1062, -2062, -2063}, salesDocuments);
}

}  // namespace mivo::navigator::lists
