// The detail block of the order bills of material: the lines of the bill with their weights,
// totals and dispatch codes.
#include "navigator/lists/DetailStock.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "purchase/orderbom/Disposition.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using db::Decimal;
using K = ColumnKind;

Decimal dec(const QVariant& v) { return v.isNull() ? Decimal() : db::fromVariant(v).toDecimal(); }
QVariant product(const QVariant& a, const QVariant& b) {
    const Decimal d = Decimal::mul(dec(a), dec(b)).value_or(Decimal());
    return QVariant(d.rescaled(2).value_or(d).toDouble());
}

std::optional<DetailGrid> bomLines(const DetailCall& call) {
    namespace S = F::stueckliste;
    namespace A = F::artikel;
    const DetailRequest& r = call.request;
    const bool prices = r.purchasePrices;
    std::vector<std::pair<const char*, K>> columns = {
        {"Pos", K::Text},       {"Menge", K::Number},   {"artikel", K::Text},       {"Abmessungen", K::Text},
        {"Werkstoff", K::Text}, {"NORM", K::Text},      {"Zeugnis", K::Text},       {"Dispo", K::Text},
        {"Bearbeitungen", K::Text}, {"gesamtgewicht", K::Number}, {"Notiz", K::Text}, {"Gesamt", K::Number},
        {"Zgnr", K::Text},      {S::stu_nid, K::Integer}};
    if (!prices)  // without the purchase-price right the line total is neither worked out nor shown
        columns.erase(columns.begin() + 11);
    QStringList names;
    std::vector<K> kinds;
    for (const auto& [n, k] : columns) {
        names << QString::fromUtf8(n);
        kinds.push_back(k);
    }
    DetailGrid grid(ResultSet(names, kinds, int(names.size()) - 1));
    grid.hiddenTail = 1;
    if (!r.db)
        return grid;

    const std::vector<purchase::orderbom::Dispocode> codes = purchase::orderbom::dispositionen();
    const QString text = db::sqlText(
        u"SELECT s.{}, s.{}, a.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{} FROM {} s "
        u"LEFT JOIN {} a ON a.{} = s.{} AND s.{} <> 0 AND a.\"row_deleted\" = ? "
        u"WHERE s.\"row_deleted\" = ? AND s.{} = ? ORDER BY s.{}, s.{}, s.{}",
        S::stu_cpos, S::stu_nmenge, A::art_ckbez, S::stu_cartbez, S::stu_cabmess, S::stu_cwerks, S::stu_cdin, S::stu_czeugnis,
        S::stu_ndispid, S::stu_cbearb, S::stu_ngew, S::stu_mbem, S::stu_npreis, S::stu_cteil, S::stu_nid, S::kTable, A::kTable,
        A::art_nid, S::stu_nuartid, S::stu_nuartid, S::stu_nst2id, S::stu_nsort, S::stu_cpos, S::stu_nid);
    enum { cPos, cMenge, cArt, cFree, cAbmess, cWerks, cDin, cZeugnis, cDisp, cBearb, cGew, cBem, cPreis, cTeil, cNid };
    QSqlQuery q = r.db->exec(text, {false, false, call.nid});
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
        const auto v = [&](int i) { return q.value(i); };
        QString note = v(cBem).toString().section(QLatin1Char('\n'), 0, 0);
        note.remove(QLatin1Char('\r'));
        const QString article = v(cArt).isNull() ? v(cFree).toString() : v(cArt).toString();
        std::vector<QVariant> row = {v(cPos).toString(), v(cMenge), article, v(cAbmess).toString(), v(cWerks).toString(),
                                     v(cDin).toString(), v(cZeugnis).toString(),
                                     purchase::orderbom::dispokz(codes, v(cDisp).toLongLong()), v(cBearb).toString(),
                                     product(v(cMenge), v(cGew)), note.left(80)};
        if (prices)
            row.push_back(product(v(cMenge), v(cPreis)));
        row.push_back(v(cTeil).toString());
        row.push_back(v(cNid));
        for (std::size_t i = 0; i < row.size(); ++i)
            if (!row[i].isNull())
                row[i] = typedValue(row[i], kinds[i]);
        rows.push_back(std::move(row));
    }
    grid.rows.setRows(std::move(rows));
    return grid;
}
}  // namespace

DetailBlock orderBomBlock() {
    DetailBlock b;
    b.order = 95;
    b.name = QStringLiteral("Auftragsstückliste");
    b.serves = [](const DetailCall& c) { return c.typeCode == 9500; };
    b.needsEntry = true;
    b.build = bomLines;
    return b;
}

}  // namespace mivo::navigator::lists
