// The two kinds of the sales-position block that show other rows than a document's positions:
// the invoices of a recurring-invoice template and the open order positions of an article.
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/Auftragsbestand.h"
#include "navigator/lists/DetailSalesParts.h"

#include <QSqlQuery>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
namespace O = F::auftrag;
namespace D = F::auftragdetail;
using K = ColumnKind;

// Converts the cells in place, pairing them with the kinds by index, so kinds needs at least as
// many entries as the row has cells.
void typed(std::vector<QVariant>& row, const std::vector<K>& kinds) {
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = typedValue(row[i], kinds[i]);
}
}  // namespace

// The invoices are the document rows whose auf_ndach holds call.nid, the template's id. The select
// list, the names and the kinds run in the same order, because the cells are matched by position
// alone.
DetailGrid templateInvoices(const DetailCall& call) {
    namespace R = F::adresse;
    const QStringList names = {QStringLiteral("Rechnung"), QStringLiteral("Datum"), QStringLiteral("Kunde"), QStringLiteral("wert"),
                               QString::fromLatin1(R::adr_nid), QString::fromLatin1(O::auf_nid)};
    const std::vector<K> kinds = {K::Text, K::Date, K::Text, K::Number, K::Integer, K::Integer};
    // Column 5, auf_nid, identifies the row; together with adr_nid in column 4 it forms the hidden
    // tail of two.
    DetailGrid grid(ResultSet(names, kinds, 5));
    grid.hiddenTail = 2;
    grid.linePrices = DetailPrices::Sales;
    db::Database* db = call.request.db;
    // Without a database the grid still carries its columns and settings, only no rows.
    if (!db)
        return grid;
    // The address's row_deleted test stands in the ON part: an invoice whose customer is missing
    // or deleted stays in the list with an empty name, whereas the same test under WHERE would
    // drop it. The parameters follow the order of the question marks: address flag, document flag,
    // template id. Invoices of the same date are ordered by auf_nid.
    QSqlQuery q = db->exec(db::sqlText(u"SELECT o.{}, o.{}, a.{}, o.{}, a.{}, o.{} FROM {} o LEFT JOIN {} a ON a.{} = o.{} AND a.\"row_deleted\" = ? "
                                       u"WHERE o.\"row_deleted\" = ? AND o.{} = ? ORDER BY o.{}, o.{}",
                                       O::auf_cfaufnr, O::auf_deing, R::adr_cmatch, O::auf_nwertv, R::adr_nid, O::auf_nid, O::kTable, R::kTable,
                                       R::adr_nid, O::auf_nadrid, O::auf_ndach, O::auf_deing, O::auf_nid),
                           {false, false, call.nid});
    std::vector<std::vector<QVariant>> rows;
    while (q.next()) {
        std::vector<QVariant> row = {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
        typed(row, kinds);
        rows.push_back(std::move(row));
    }
    grid.rows.setRows(std::move(rows));
    return grid;
}

// Works in two steps: the stock count names the positions that are open, then each of them is read
// again for the cells shown. The rows keep the order in which the count delivers them.
DetailGrid articleOrderPositions(const DetailCall& call) {
    const QStringList names = {QStringLiteral("Typ"),      QStringLiteral("Auftrag"), QStringLiteral("Position"), QStringLiteral("Menge"),
                               QStringLiteral("Geliefert"), QStringLiteral("Offen"),  QStringLiteral("Liefertermin"),
                               QString::fromLatin1(D::adt_nid)};
    const std::vector<K> kinds = {K::Text, K::Text, K::Text, K::Number, K::Number, K::Number, K::Date, K::Integer};
    DetailGrid grid(ResultSet(names, kinds, 7));
    grid.hiddenTail = 1;
    grid.openIsAmount = false;  // open quantities, never summed as an amount
    db::Database* db = call.request.db;
    if (!db)
        return grid;
    stock::OpenOrderSettings settings;
    settings.aenderungenProduktion = true;
    const std::vector<stock::CountedPosition> counted = stock::auftragsbestand(*db, 0, settings, call.nid, false, true);
    // The text is built once and run for each counted position with its id as the only parameter.
    // The inner join means that a position without its order gives no row and is skipped below.
    const QString text = db::sqlText(u"SELECT o.{}, o.{}, d.{}, d.{}, d.{}, d.{}, o.{}, d.{} FROM {} d JOIN {} o ON o.{} = d.{} "
                                     u"WHERE d.{} = ?",
                                     O::auf_lprod, O::auf_cfaufnr, D::adt_npos, D::adt_nmenge, D::adt_ngeliefert, D::adt_dldate,
                                     O::auf_dldate, D::adt_lprodstu, D::kTable, O::kTable, O::auf_nid, D::adt_naufid, D::adt_nid);
    std::vector<std::vector<QVariant>> rows;
    for (const stock::CountedPosition& c : counted) {
        QSqlQuery q = db->exec(text, {c.adtId});
        if (!q.next())
            continue;
        const bool production = typedValue(q.value(0), K::Logical).toBool();
        // A production order's position shows only when the production proposal list holds it.
        if (production && !typedValue(q.value(7), K::Logical).toBool())
            continue;
        // The position's own delivery date wins; the order's date fills in only when the position
        // has no valid one.
        const QDate own = typedValue(q.value(5), K::Date).toDate();
        const QVariant date = own.isValid() ? QVariant(own) : typedValue(q.value(6), K::Date);
        const double qty = q.value(3).toDouble(), delivered = q.value(4).toDouble();
        // Both words are padded to 20 characters, "Vertriebsauftrag" by four blanks and
        // "Produktionsauftrag" by two, so a comparison with this cell has to allow for the blanks.
        // The open quantity is a plain difference: 10 ordered and 4 delivered give 6, 10 ordered
        // and 12 delivered give -2.
        std::vector<QVariant> row = {(production ? QStringLiteral("Produktionsauftrag") : QStringLiteral("Vertriebsauftrag")).leftJustified(20),
                                     q.value(1), q.value(2), qty, delivered, qty - delivered, date, c.adtId};
        typed(row, kinds);
        rows.push_back(std::move(row));
    }
    grid.rows.setRows(std::move(rows));
    return grid;
}

}  // namespace mivo::navigator::lists
