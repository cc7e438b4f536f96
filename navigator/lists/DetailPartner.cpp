// The partner statistics of the detail grid: what a supplier was ordered and invoiced, what a
// customer was invoiced, in the statistics row's year or month.
#include "navigator/lists/DetailPartner.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Functions.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailSourceRows.h"
#include "navigator/lists/TypeCodes.h"

#include <QHash>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;
using db::Decimal;

void restrict(QString& text, QVariantList& params, const std::optional<Sql>& restriction) {
    if (!restriction)
        return;
    text += QStringLiteral(" AND ") + restriction->text;
    params += restriction->params;
}

qint64 partnerOf(const DetailCall& call) { return detailRowValue(call, QStringLiteral("interne_adrid")).toLongLong(); }

// The statistics row's year; a row without one stands for the navigator's year.
int rowYear(const DetailCall& call) {
    const QVariant y = detailRowValue(call, QStringLiteral("jahr"));
    return !y.isNull() && y.toInt() > 0 ? y.toInt() : detailYear(call);
}

std::optional<DetailGrid> supplierPurchases(const DetailCall& call) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    const bool prices = call.request.purchasePrices;
    std::vector<DetailCol> cols = {{QStringLiteral("Bestellnr"), K::Text}, {QStringLiteral("Bestelldatum"), K::Date}};
    if (prices)
        cols.push_back({QStringLiteral("Wert"), K::Number});
    cols.push_back({QString::fromLatin1(S::bes_nid), K::Integer});
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    const int year = rowYear(call);
    // Joined to their positions: an order without positions does not appear.
    QString text = db::sqlText(u"SELECT s.{}, s.{}, b.{}, b.{}, s.{} FROM {} s JOIN {} b ON b.{} = s.{} AND b.\"row_deleted\" = ? "
                               u"WHERE s.\"row_deleted\" = ? AND s.{} = 0 AND s.{} = ? AND s.{} >= ? AND s.{} < ?",
                               S::bes_nextid, S::bes_dbdate, B::bdt_nmenge, B::bdt_npreis, S::bes_nid, S::kTable, B::kTable,
                               B::bdt_nbesid, S::bes_nid, S::bes_nstatus, S::bes_nadrid, S::bes_dbdate, S::bes_dbdate);
    QVariantList params = {false, false, partnerOf(call), QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    restrict(text, params, detailFolderRestriction(call, db::sqlText(u"s.{}", S::bes_nid)));
    text += db::sqlText(u" ORDER BY s.{} DESC, s.{} DESC, b.{}", S::bes_dbdate, S::bes_nid, B::bdt_nid);
    std::vector<DetailRow> rows;
    std::vector<Decimal> values;
    std::vector<qint64> ids;
    QHash<qint64, std::size_t> rowOf;
    for (const DetailRow& s : detailQuery(*db, text, params, 5)) {
        const qint64 id = s[4].toLongLong();
        auto it = rowOf.constFind(id);
        if (it == rowOf.constEnd()) {
            it = rowOf.insert(id, rows.size());
            rows.push_back({s[0], s[1]});
            values.emplace_back();
            ids.push_back(id);
        }
        values[*it] = detailPlus(values[*it], detailProduct(detailNumber(s[2]), detailNumber(s[3])));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (prices)
            rows[i].push_back(detailMoney(values[i]));
        rows[i].push_back(ids[i]);
    }
    return detailGrid(cols, 1, std::move(rows));
}

std::optional<DetailGrid> incomingInvoices(const DetailCall& call) {
    namespace E = F::eingangsrg;
    const bool prices = call.request.purchasePrices;
    std::vector<DetailCol> cols = {{QStringLiteral("Nr"), K::Text}, {QStringLiteral("Datum"), K::Date}};
    if (prices)
        cols.insert(cols.end(), {{QStringLiteral("Wert"), K::Number}, {QStringLiteral("Fracht"), K::Number}, {QStringLiteral("Gesamt"), K::Number}});
    cols.push_back({QString::fromLatin1(E::erg_nid), K::Integer});
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    const int year = rowYear(call);
    QString text = db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, e.{} FROM {} e WHERE e.\"row_deleted\" = ? AND e.{} = ? "
                               u"AND e.{} IN (0, 1) AND e.{} >= ? AND e.{} < ?",
                               E::erg_crgnr, E::erg_ddatum, E::erg_nart, E::erg_nrgnetto, E::erg_nfracht, E::erg_nid, E::kTable,
                               E::erg_nadrid, E::erg_nart, E::erg_ddatum, E::erg_ddatum);
    QVariantList params = {false, partnerOf(call), QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    restrict(text, params, detailFolderRestriction(call, db::sqlText(u"e.{}", E::erg_nid)));
    text += db::sqlText(u" ORDER BY e.{} DESC, e.{} DESC", E::erg_ddatum, E::erg_nid);
    std::vector<DetailRow> rows;
    Decimal control;
    for (const DetailRow& s : detailQuery(*db, text, params, 6)) {
        DetailRow row = {s[0], s[1]};
        if (prices) {
            // A credit note's amounts enter negated.
            const bool credit = s[2].toInt() == 1;
            Decimal net = detailNumber(s[3]), freight = detailNumber(s[4]);
            if (credit) {
                net = -net;
                freight = -freight;
            }
            const Decimal value = detailPlus(net, -freight);
            control = detailPlus(control, value);
            row.insert(row.end(), {detailMoney(value), detailMoney(freight), detailMoney(net)});
        }
        row.push_back(s[5]);
        rows.push_back(std::move(row));
    }
    DetailGrid grid = detailGrid(cols, 1, std::move(rows));
    if (prices)
        grid.footer[0] = QStringLiteral("Kontrollsumme ") + expr::fn::transformNumber(control, QStringLiteral("###,###,###,###.##"));
    return grid;
}

std::optional<DetailGrid> customerTurnover(const DetailCall& call, bool byMonth) {
    namespace A = F::auftrag;
    const bool prices = call.request.salesPrices;
    std::vector<DetailCol> cols = {{QStringLiteral("Rechnung"), K::Text}, {QStringLiteral("Datum"), K::Date}};
    if (prices)
        cols.push_back({QStringLiteral("Wert"), K::Number});
    cols.push_back({QString::fromLatin1(A::auf_nid), K::Integer});
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 1);
    const int year = rowYear(call);
    QDate from(year, 1, 1), to(year + 1, 1, 1);
    if (byMonth) {
        const int month = detailRowValue(call, QStringLiteral("monat")).toInt();
        if (month < 1 || month > 12)
            return detailGrid(cols, 1);  // a row without its month has no turnover details
        from = QDate(year, month, 1);
        to = from.addMonths(1);
    }
    // "umsatzabschlag" 1 leaves the credit notes out.
    const bool withCredits = detailSwitch(call, QStringLiteral("umsatzabschlag")) != QLatin1String("1");
    const QString text = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} a WHERE a.\"row_deleted\" = ? AND a.{} = ? "
                                     u"AND a.{} >= ? AND a.{} < ? AND a.{} IN (13, %1) ORDER BY a.{}, a.{}",
                                     A::auf_cfaufnr, A::auf_deing, A::auf_nstatus, A::auf_nrgtyp, A::auf_nwertv, A::auf_nwert, A::auf_nid,
                                     A::kTable, A::auf_nadrid, A::auf_dbudat, A::auf_dbudat, A::auf_nstatus, A::auf_deing, A::auf_nid)
                             .arg(withCredits ? 51 : 13);
    std::vector<DetailRow> rows;
    for (const DetailRow& s : detailQuery(*db, text, {false, partnerOf(call), from, to}, 7)) {
        DetailRow row = {s[0], s[1]};
        if (prices) {
            const Decimal net = detailNumber(s[4]);
            Decimal value = net;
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
    grid.linePrices = DetailPrices::Sales;
    return grid;
}
}  // namespace

DetailBlock supplierPurchasesBlock() {
    DetailBlock b;
    b.order = 16;
    b.name = QStringLiteral("Einkäufe des Lieferanten");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {1012, -1012}); };
    b.build = supplierPurchases;
    return b;
}

DetailBlock incomingInvoicesBlock() {
    DetailBlock b;
    b.order = 17;
    b.name = QStringLiteral("Eingangsrechnungen des Lieferanten");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {2032, -2032}); };
    b.build = incomingInvoices;
    return b;
}

DetailBlock customerTurnoverBlock() {
    DetailBlock b;
    b.order = 18;
    b.name = QStringLiteral("Umsatz des Kunden");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {1013, -1013}); };
    b.build = [](const DetailCall& c) { return customerTurnover(c, false); };
    return b;
}

DetailBlock customerMonthTurnoverBlock() {
    DetailBlock b;
    b.order = 20;
    b.name = QStringLiteral("Monatsumsatz des Kunden");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {3013, -3013}); };
    b.build = [](const DetailCall& c) { return customerTurnover(c, true); };
    return b;
}

}  // namespace mivo::navigator::lists
