/*
 * Builds the sum captions of a list by picking a calculation from the type code. The day plan and
 * the cash book add up columns of the loaded rows, whether ticked or not. Orders add up grid cells
 * of the ticked rows, while the other sales documents take just the ids from the grid and read
 * their amounts from the database. The calculations add through plus() and format at the end, so a
 * displayed figure is never fed back into a sum.
 */
#include "navigator/lists/ListSums.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "schema/Fields.h"
#include "navigator/lists/TypeCodes.h"

#include <QSqlQuery>
#include <algorithm>
#include <unordered_set>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using db::Decimal;

const QString kAmount = QStringLiteral("###,###,###.##");

// Amounts of a list stay far below 38 digits: an overflow keeps the sum so far.
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }

QString amount(const Decimal& d) { return expr::fn::transformNumber(d, kAmount).trimmed(); }
QString euros(const Decimal& d) { return amount(d) + QStringLiteral(" €"); }
// The captions with their number laid into the picture, leading blanks kept as the picture gives them.
QString picture(const QString& lead, const Decimal& d, const QString& pic, const QString& tail) {
    return lead + expr::fn::transformNumber(d, pic) + tail;
}

// A column the list lacks (c below 0) and a null cell both count as zero, so the sum loops can add
// without checking either case.
Decimal cell(const ResultSet& rows, int r, int c) {
    if (c < 0)
        return Decimal();
    // Exact as read: a numeric column comes as its decimal text, never through a double.
    const QVariant v = rows.value(r, c);
    return v.isNull() ? Decimal() : db::fromVariant(v).toDecimal();
}

// The first of the names the list carries the column under (its own name, or the renamed one).
int columnOf(const ResultSet& rows, std::initializer_list<const char*> names) {
    // The order of the names decides: when the list carries both, the first one wins. With none
    // present the -1 goes on to cell(), which turns it into zero.
    for (const char* n : names)
        if (const int c = rows.column(QString::fromUtf8(n)); c >= 0)
            return c;
    return -1;
}

// Maps ticked ids to row indexes in list order. An id that is no longer in the list is dropped,
// and an id shown on several rows yields each of those rows.
std::vector<int> tickedRows(const ResultSet& rows, const std::vector<qint64>& ticked) {
    const std::unordered_set<qint64> set(ticked.begin(), ticked.end());
    std::vector<int> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (set.count(rows.id(r)))
            out.push_back(r);
    return out;
}

// Counts and adds rows, not distinct ids, so an order shown on two ticked rows enters twice. A
// missing cost column still gives a caption, with zero as its amount.
std::vector<QString> orderSums(const ResultSet& rows, const std::vector<int>& chosen) {
    const int net = columnOf(rows, {F::auftrag::auf_nwertv, "Nettowert"});
    const int provisional = columnOf(rows, {F::auftrag::auf_nvwert, "Vorl_Nettowert"});
    const int cost = columnOf(rows, {F::auftrag::auf_nherst});
    const int margin = columnOf(rows, {"nachkalk"});
    Decimal sNet, sProvisional, sCost, sMargin;
    for (int r : chosen) {
        sNet = plus(sNet, cell(rows, r, net));
        sProvisional = plus(sProvisional, cell(rows, r, provisional));
        sCost = plus(sCost, cell(rows, r, cost));
        sMargin = plus(sMargin, cell(rows, r, margin));
    }
    // Without a selected row the count is 0 and the amounts stay empty.
    const bool any = !chosen.empty();
    auto money = [&](const Decimal& d) { return any ? euros(d) : QString(); };
    std::vector<QString> out{QStringLiteral("Anzahl: ") + amount(Decimal(qint64(chosen.size()))),
                             QStringLiteral("Auftragsw. + vorl. Auftragsw.: ") + money(plus(sNet, sProvisional)),
                             QStringLiteral("Auftragswert: ") + money(sNet),
                             QStringLiteral("Vorl. Auftragswert: ") + money(sProvisional),
                             QStringLiteral("Herstellkosten: ") + money(sCost)};
    // Users without the post-costing right get no margin column, and so no margin sum.
    if (margin >= 0)
        out.push_back(QStringLiteral("Deckungsbeitrag: ") + money(sMargin));
    return out;
}

// The documents of the ticked rows with their VAT rate: net, open and gross (per document
// rounded to cents), credit notes negated.
std::vector<QString> documentSums(const ResultSet& rows, const std::vector<int>& chosen, int typeCode, db::Database& db) {
    namespace A = F::auftrag;
    namespace U = F::umsatzsteuer;
    // Several ticked rows can belong to one document: rows with ids 7, 7 and 9 bind just 7 and 9.
    std::vector<qint64> ids;
    for (int r : chosen)
        if (std::find(ids.begin(), ids.end(), rows.id(r)) == ids.end())
            ids.push_back(rows.id(r));
    Decimal net, open, gross;
    int count = 0;
    if (!ids.empty()) {
        // The first value fills the row_deleted placeholder in the join, the ids fill the IN list,
        // so this order must follow the text. The deleted test sits in the ON clause because in
        // WHERE it would drop documents without a matching tax row.
        QVariantList params{false};
        for (qint64 id : ids)
            params << id;
        const QString text =
            db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, u.{} FROM {} a LEFT JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = ? "
                        u"WHERE a.{} IN (",
                        A::auf_nstatus, A::auf_nwertv, A::auf_nrestwert, A::auf_nwert, A::auf_nabsrg, U::ums_nsatz, A::kTable, U::kTable,
                        U::ums_nid, A::auf_nust, A::auf_nid) +
            db::placeholders(qsizetype(ids.size())) + QStringLiteral(")");
        QSqlQuery q = db.exec(text, params);
        const Decimal hundred(100);
        while (q.next()) {
            const bool credit = q.value(0).toInt() == 51;
            auto dec = [&](int i) {
                const Decimal d = db::fromVariant(q.value(i)).toDecimal();
                return credit ? -d : d;
            };
            // No live tax row means a rate of zero, which makes the gross amount equal to the
            // base.
            const Decimal rate = q.value(5).isNull() ? Decimal() : db::fromVariant(q.value(5)).toDecimal();
            net = plus(net, dec(1));
            open = plus(open, dec(2));
            // Gross starts from auf_nwert less auf_nabsrg, not from the auf_nwertv that feeds the
            // net sum. With 100 less 20 and a rate of 19 this gives 80 * 119 / 100 = 95.20.
            const Decimal base = plus(dec(3), -dec(4));
            const Decimal withVat = Decimal::div(Decimal::mul(base, plus(hundred, rate)).value_or(Decimal()), hundred).value_or(Decimal());
            // Rounding comes before adding, so two documents of 10.004 give 20.00 and not 20.01.
            gross = plus(gross, withVat.rescaled(2).value_or(withVat));
            ++count;
        }
    }
    const QString pic = QStringLiteral("###,###,###.## €");
    // The positions are fixed: net, gross, open, count. When no document was read, the result
    // stops after an empty net caption and a gross of zero.
    std::vector<QString> out{QString(), picture(QStringLiteral(" Gesamtsumme brutto : "), gross, pic, QString())};
    if (count >= 1) {
        out[0] = picture(QStringLiteral(" Gesamtsumme : "), net, pic, QString());
        // Type codes other than 114 and 14 get an empty string here, which keeps the count in
        // fourth place.
        if (typeCode == 114 || typeCode == 14)
            out.push_back(picture(QStringLiteral(" Restsumme : "), open, pic, QString()));
        else
            out.push_back(QString());
        out.push_back(picture(QStringLiteral(" Anzahl : "), Decimal(qint64(count)), QStringLiteral("###,###,###"), QString()));
    }
    return out;
}

std::vector<QString> dayPlanSums(const ResultSet& rows) {
    const int minutes = rows.column(QStringLiteral("sollzeit"));
    const int done = rows.column(QStringLiteral("intern_erledigt"));
    if (minutes < 0)
        return {};
    Decimal sum;
    // Rows marked as done are left out. If the list has no intern_erledigt column, all rows count.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (done < 0 || !rows.value(r, done).toBool())
            sum = plus(sum, cell(rows, r, minutes));
    const QString pic = QStringLiteral("###,###,###.##");
    // Both captions come from the same sum: 90 minutes also appear as 1.5 hours.
    return {picture(QStringLiteral(" Summe Zeiten : "), sum, pic, QStringLiteral(" min")),
            picture(QStringLiteral(" Summe Zeiten : "), Decimal::div(sum, Decimal(60)).value_or(Decimal()), pic, QStringLiteral(" Std"))};
}

// Unlike the other calculations, this returns captions and amounts as separate, alternating
// strings.
std::vector<QString> cashBookSums(const ResultSet& rows) {
    const int in = rows.column(QString::fromUtf8(F::kassenbuch::kas_nein));
    const int out = rows.column(QString::fromUtf8(F::kassenbuch::kas_naus));
    if (in < 0 || out < 0)
        return {};
    Decimal receipts, payments;
    for (int r = 0; r < rows.rowCount(); ++r) {
        receipts = plus(receipts, cell(rows, r, in));
        payments = plus(payments, cell(rows, r, out));
    }
    return {QStringLiteral("Gesamtsumme Einnahmen"), amount(receipts), QStringLiteral("Gesamtsumme Ausgaben"), amount(payments)};
}
}  // namespace

// The day plan and the cash book are decided first, so neither the price right nor the ticks
// affect them.
std::vector<QString> listSums(const ResultSet& rows, const SumRequest& r) {
    if (r.typeCode == 41)
        return dayPlanSums(rows);
    if (r.typeCode == 67)
        return cashBookSums(rows);
    // An id column is required because ticks are matched by id. An empty list gets no captions at
    // all, whereas a filled list without ticks still gets them.
    if (!isOneOf(r.typeCode, {9, 10, 11, 13, 14, 51, 114, 214}) || !r.priceVisible || rows.rowCount() == 0 || rows.idColumn() < 0)
        return {};
    const std::vector<int> chosen = tickedRows(rows, r.ticked);
    if (r.typeCode == 11)
        return orderSums(rows, chosen);
    // Orders have already returned, as they need no database.
    if (!r.db)
        return {};
    return documentSums(rows, chosen, r.typeCode, *r.db);
}

}  // namespace mivo::navigator::lists
