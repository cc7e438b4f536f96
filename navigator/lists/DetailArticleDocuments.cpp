// The article views of the detail grid over documents: the purchase orders of the row's year
// and the sales documents of the navigator's year that hold the article, by page.
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailArticle.h"
#include "navigator/lists/DetailSourceRows.h"
#include "navigator/lists/TypeCodes.h"

#include <QHash>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;
using db::Decimal;

// `text` with " AND " and the restriction appended, its values after `params`.
void restrict(QString& text, QVariantList& params, const std::optional<Sql>& restriction) {
    if (!restriction)
        return;
    text += QStringLiteral(" AND ") + restriction->text;
    params += restriction->params;
}

std::optional<DetailGrid> purchaseOrdersOfYear(const DetailCall& call) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    const bool prices = call.request.purchasePrices;
    std::vector<DetailCol> cols = {{QStringLiteral("Bestellnr"), K::Text},
                                   {QStringLiteral("Bestelldatum"), K::Date},
                                   {QStringLiteral("Bezeichnung"), K::Text, 80, true},
                                   {QStringLiteral("Abmessungen"), K::Text, 80, true},
                                   {QStringLiteral("Menge"), K::Number},
                                   {QStringLiteral("Lieferdatum"), K::Date},
                                   {QStringLiteral("Liefermenge"), K::Number}};
    if (prices)
        cols.push_back({QStringLiteral("Wert"), K::Number});
    cols.push_back({QString::fromLatin1(S::bes_nid), K::Integer});
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    // The statistics year of the row; a row without one stands for the navigator's year.
    const ResultSet& list = *call.request.list;
    const int yearColumn = list.column(QStringLiteral("jahr"));
    const QVariant rowYear = yearColumn >= 0 ? list.value(call.request.row, yearColumn) : QVariant();
    const int year = !rowYear.isNull() && rowYear.toInt() > 0 ? rowYear.toInt() : detailYear(call);
    QString text = db::sqlText(u"SELECT s.{}, s.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, s.{} FROM {} b "
                               u"JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = ? "
                               u"WHERE b.\"row_deleted\" = ? AND b.{} = ? AND s.{} = 0 AND s.{} >= ? AND s.{} < ?",
                               S::bes_nextid, S::bes_dbdate, B::bdt_mpos, B::bdt_mtext2, B::bdt_nmenge, B::bdt_dldate2, B::bdt_nmenge2,
                               B::bdt_npreis, S::bes_nid, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, B::bdt_nartid,
                               S::bes_nstatus, S::bes_dbdate, S::bes_dbdate);
    QVariantList params = {false, false, call.nid, QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    restrict(text, params, detailFolderRestriction(call, db::sqlText(u"s.{}", S::bes_nid)));
    text += db::sqlText(u" ORDER BY s.{} DESC, s.{} DESC, b.{}", S::bes_dbdate, S::bes_nid, B::bdt_nid);
    std::vector<DetailRow> rows;
    for (DetailRow& s : detailQuery(*db, text, params, 9)) {
        DetailRow row(s.begin(), s.begin() + 7);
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
    std::vector<DetailCol> cols = {{QString::fromUtf8(page.number), K::Text},
                                   {QString::fromUtf8(page.date), K::Date},
                                   {QStringLiteral("Kunde"), K::Text},
                                   {QStringLiteral("Betreff"), K::Text},
                                   {QStringLiteral("Menge"), K::Number}};
    if (prices)
        cols.push_back({QStringLiteral("Wert"), K::Number});
    cols.push_back({QString::fromLatin1(A::auf_nid), K::Integer});
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    const int year = detailYear(call);
    // Each position once, whether it holds the article as master or as calculation article.
    QString text = db::sqlText(u"SELECT a.{}, a.{}, c.{}, a.{}, a.{}, d.{}, d.{}, a.{} FROM {} d "
                               u"JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = ? "
                               u"LEFT JOIN {} c ON c.{} = a.{} AND c.\"row_deleted\" = ? "
                               u"WHERE d.\"row_deleted\" = ? AND (d.{} = ? OR d.{} = ?) AND a.{} >= ? AND a.{} < ? AND a.{} IN (",
                               A::auf_cfaufnr, A::auf_deing, R::adr_cmatch, A::auf_cbetreff, A::auf_nstatus, D::adt_nmenge, D::adt_nvk,
                               A::auf_nid, D::kTable, A::kTable, A::auf_nid, D::adt_naufid, R::kTable, R::adr_nid, A::auf_nadrid,
                               D::adt_nartid2, D::adt_nartid, A::auf_dbudat, A::auf_dbudat, A::auf_nstatus);
    QVariantList params = {false, false, false, call.nid, call.nid, QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    for (int kind : page.kinds)
        params << kind;
    text += db::placeholders(qsizetype(page.kinds.size())) + u')';
    restrict(text, params, detailFolderRestriction(call, db::sqlText(u"a.{}", A::auf_nid)));
    text += db::sqlText(u" ORDER BY a.{} DESC, a.{} DESC, d.{}", A::auf_deing, A::auf_nid, D::adt_nid);
    // One row per document: its quantity and value over the positions that hold the article;
    // a credit note's enter negated.
    std::vector<DetailRow> rows;
    std::vector<std::pair<Decimal, Decimal>> sums;
    QHash<qint64, std::size_t> rowOf;
    std::vector<qint64> ids;
    for (const DetailRow& s : detailQuery(*db, text, params, 8)) {
        const qint64 id = s[7].toLongLong();
        const bool credit = s[4].toInt() == 51;
        Decimal qty = detailNumber(s[5]);
        Decimal value = detailProduct(qty, detailNumber(s[6]));
        if (credit) {
            qty = -qty;
            value = -value;
        }
        auto it = rowOf.constFind(id);
        if (it == rowOf.constEnd()) {
            it = rowOf.insert(id, rows.size());
            ids.push_back(id);
            rows.push_back({s[0], s[1], s[2], s[3]});
            sums.emplace_back();
        }
        auto& [q, v] = sums[*it];
        q = detailPlus(q, qty);
        v = detailPlus(v, value);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].push_back(QVariant(sums[i].first.toDouble()));
        if (prices)
            rows[i].push_back(detailMoney(sums[i].second));
        rows[i].push_back(ids[i]);
    }
    DetailGrid grid = detailGrid(cols, 1, std::move(rows));
    grid.linePrices = DetailPrices::Sales;
    return grid;
}
}  // namespace

DetailBlock purchaseOrdersOfYearBlock() {
    DetailBlock b;
    b.order = 14;
    b.name = QStringLiteral("Bestellungen des Jahres");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {1002, -1002}); };
    b.build = purchaseOrdersOfYear;
    return b;
}

DetailBlock articleSalesDocumentsBlock() {
    DetailBlock b;
    b.order = 15;
    b.name = QStringLiteral("Belege des Artikels");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {1062, 2062, 2063, -1062, -2062, -2063}); };
    b.build = salesDocuments;
    return b;
}

}  // namespace mivo::navigator::lists
