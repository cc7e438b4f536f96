// The article views of the detail grid: the supplier prices of the article and the bills of
// material that use it.
#include "navigator/lists/DetailArticle.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/TypeCodes.h"

#include <QSqlQuery>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;

struct Col {
    QString name;
    K kind;
    int width = 0;  // texts cut to this many characters; 0 keeps them whole
};

// Runs `text` and gives its rows typed as the columns say; the id is the column at `idColumn`.
// Without a database the columns come without rows.
ResultSet readRows(db::Database* db, const std::vector<Col>& cols, int idColumn, const QString& text, const QVariantList& params) {
    QStringList names;
    std::vector<K> kinds;
    for (const Col& c : cols) {
        names << c.name;
        kinds.push_back(c.kind);
    }
    ResultSet out(names, kinds, idColumn);
    if (!db)
        return out;
    std::vector<std::vector<QVariant>> rows;
    QSqlQuery q = db->exec(text, params);
    while (q.next()) {
        std::vector<QVariant> row;
        row.reserve(cols.size());
        for (std::size_t i = 0; i < cols.size(); ++i) {
            QVariant v = q.value(int(i));
            if (!v.isNull() && cols[i].width > 0)
                v = v.toString().left(cols[i].width);
            row.push_back(v.isNull() ? v : typedValue(v, cols[i].kind));
        }
        rows.push_back(std::move(row));
    }
    out.setRows(std::move(rows));
    return out;
}

std::optional<DetailGrid> supplierPrices(const DetailCall& call) {
    namespace L = F::artlief;
    namespace A = F::adresse;
    namespace T = F::artikel;
    const bool prices = call.request.purchasePrices;
    std::vector<Col> cols = {{QStringLiteral("Artikelnr"), K::Text},
                             {QStringLiteral("Lieferant"), K::Text},
                             {QStringLiteral("Mindestbestellmenge"), K::Number},
                             {QStringLiteral("Artikelbezeichnung"), K::Text, 200}};
    QString select = db::sqlText(u"l.{}, d.{}, l.{}, t.{}", L::arl_cartnr, A::adr_cmatch, L::arl_nmmenge, T::art_cname);
    if (prices) {  // without the purchase-price right the prices are neither read nor shown
        cols.push_back({QStringLiteral("Preis"), K::Number});
        cols.push_back({QString::fromUtf8("Preisänderung_am"), K::Date});
        select += db::sqlText(u", l.{}, l.{}", L::arl_npreis, L::arl_dpreis);
    }
    cols.push_back({QString::fromLatin1(L::arl_nid), K::Integer});
    cols.push_back({QString::fromLatin1(L::arl_lkz), K::Logical});
    select += db::sqlText(u", l.{}, l.{}", L::arl_nid, L::arl_lkz);
    const int idColumn = int(cols.size()) - 2;

    // Prices whose supplier no longer exists are left out.
    const QString text = QStringLiteral("SELECT ") + select +
                             db::sqlText(u" FROM {} l JOIN {} d ON d.{} = l.{} AND d.\"row_deleted\" = ? "
                                         u"LEFT JOIN {} t ON t.{} = l.{} AND t.\"row_deleted\" = ? "
                                         u"WHERE l.\"row_deleted\" = ? AND l.{} = ? ORDER BY d.{}, l.{}, l.{}",
                                         L::kTable, A::kTable, A::adr_nid, L::arl_nadrid, T::kTable, T::art_nid, L::arl_nartid,
                                         L::arl_nartid, A::adr_cmatch, L::arl_cartnr, L::arl_nid);
    DetailGrid grid(readRows(call.request.db, cols, idColumn, text, {false, false, false, call.nid}));
    grid.hiddenTail = 2;
    grid.linePrices = DetailPrices::Purchase;
    if (prices)
        grid.captions.insert(QStringLiteral("Preis"), QStringLiteral("EK-Preis"));
    const int main = grid.rows.column(QString::fromLatin1(L::arl_lkz));
    for (int r = 0; r < grid.rows.rowCount(); ++r) {
        DetailRowStyle style;
        style.bold = grid.rows.value(r, main).toBool();
        grid.rowStyles.push_back(style);
    }
    return grid;
}

std::optional<DetailGrid> whereUsed(const DetailCall& call) {
    namespace S = F::stueckliste;
    namespace T = F::artikel;
    if (!call.request.db)
        return std::nullopt;
    // One row per owning article, however often it holds the component; position calculations
    // are no bills of material.
    const QString text = db::sqlText(u"SELECT o.{}, o.{}, o.{} FROM {} o WHERE o.\"row_deleted\" = ? AND COALESCE(o.{}, 0) = 0 "
                                     u"AND EXISTS (SELECT 1 FROM {} s WHERE s.{} = o.{} AND s.{} = ? AND s.\"row_deleted\" = ?) "
                                     u"ORDER BY o.{}, o.{}",
                                     T::art_nnr, T::art_ckbez, T::art_nid, T::kTable, T::art_nadtid, S::kTable, S::stu_nartid,
                                     T::art_nid, S::stu_nuartid, T::art_nnr, T::art_nid);
    DetailGrid grid(readRows(call.request.db,
                             {{QStringLiteral("Nr"), K::Text}, {QString::fromUtf8("Stückliste"), K::Text}, {QString::fromLatin1(T::art_nid), K::Integer}},
                             2, text, {false, call.nid, false}));
    if (grid.rows.rowCount() == 0)
        return std::nullopt;  // nothing uses the article: the grid hides
    grid.hiddenTail = 1;
    return grid;
}
}  // namespace

DetailBlock supplierPricesBlock() {
    DetailBlock b;
    b.order = 19;
    b.name = QStringLiteral("Lieferantenpreise");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {2, -2}); };
    b.build = supplierPrices;
    return b;
}

DetailBlock whereUsedBlock() {
    DetailBlock b;
    b.order = 13;
    b.name = QStringLiteral("Verwendungsnachweis");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {2002, -2002}); };
    b.build = whereUsed;
    return b;
}

}  // namespace mivo::navigator::lists
