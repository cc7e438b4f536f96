// The detail block of the supplier document lists: the positions of the ticked documents with
// their quantities, dates, texts, prices and open values, per document kind.
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "purchase/Formpruefungen.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailPurchase.h"
#include "navigator/lists/TypeCodes.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <QSqlQuery>
#include <set>

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
namespace B = F::bestelldetails;
using db::Decimal;
using K = ColumnKind;

// The source columns, read in this order.
enum Src {
    // The values double as indexes into the row buffer, so their order must match the select list
    // in readPositions exactly. A source added in the middle has to be inserted at the same place
    // in both. sCount stays last, as it gives the buffer its size and also marks a column without
    // a source.
    sHa, sNa, sGs, sFr, sZeugnis, sPos, sVpe1, sVpe2, sVpeUnit, sArt, sMenge, sMenge2, sMenge6, sUeber, sMenge3, sMenge5,
    sCalled, sLdate, sLdate4, sLdate2, sArtnr, sText, sAbmess, sZgnr, sDin, sWerks, sLsnr, sRgnr, sGeprueft, sPreis, sPlace,
    sStorno, sNid, sBesid, sCount
};

struct Column {
    const char* name;
    K kind;
};

// The shown columns of each kind, in order.
const std::vector<const char*>& columnsOf(int kind) {
    static const std::vector<const char*> order = {"p9", "p10", "p11", "p12", "p1", "Position", "VPE", "Menge", "geliefert",
                                                   "Beigestellt", "berechnet", "reklamiert", "Liefertermin", "best_Liefertermin",
                                                   "Lieferdatum", "Artnr", "artikel", "Abmessungen", "zgnr", "NORM", "Werkstoff",
                                                   "Lieferschein", "Rechnung", "geprüft", "EP", "Gp", "offen", "Lagerort"};
    static const std::vector<const char*> frame = {"p1", "Position", "Menge", "Abgerufen", "Artnr", "artikel", "Abmessungen",
                                                   "NORM", "Werkstoff", "EP", "Gp", "offen"};
    static const std::vector<const char*> request = {"Position", "Menge", "angefragt", "bestellt", "Artnr", "artikel",
                                                     "Abmessungen", "zgnr", "NORM", "Werkstoff", "EP", "Gp"};
    static const std::vector<const char*> other = {"Position", "Menge", "erledigt", "Artnr", "artikel", "Abmessungen",
                                                   "zgnr", "NORM", "Werkstoff", "EP", "Gp"};
    if (kind == 12)
        return order;
    if (kind == 5012)
        return frame;
    if (isOneOf(kind, {112, 119, 4012}))
        return request;
    // Of the kinds this block serves, 19, 2012, 3012 and 1214 end up here.
    return other;
}

K kindOfColumn(const QString& name) {
    // Names that are not listed, such as Position, VPE or geprüft, are text. A new numeric or date
    // column therefore needs an entry here, or its values are typed as text.
    static const QHash<QString, K> kinds = {
        {"p9", K::Logical},      {"p10", K::Logical},        {"p11", K::Logical},     {"p12", K::Logical},
        {"p1", K::Integer},      {"Menge", K::Number},       {"geliefert", K::Number}, {"Beigestellt", K::Number},
        {"berechnet", K::Number}, {"reklamiert", K::Number}, {"erledigt", K::Number}, {"bestellt", K::Number},
        {"angefragt", K::Number}, {"Abgerufen", K::Number},  {"Liefertermin", K::Date}, {"best_Liefertermin", K::Date},
        {"Lieferdatum", K::Date}, {"EP", K::Number},         {"Gp", K::Number},       {"offen", K::Number},
    };
    return kinds.value(name, K::Text);
}

// The columns that depend on the purchase-price right. A new column that shows or derives from a
// price belongs in this test too.
bool isPrice(const QString& name) { return name == QLatin1String("EP") || name == QLatin1String("Gp") || name == QLatin1String("offen"); }

// A missing number counts as zero in the computations, so callers that must tell empty from zero
// test the source value first, as is done for the call-offs.
Decimal dec(const QVariant& v) { return v.isNull() ? Decimal() : db::storedDecimal(v); }
// Amounts rounded to cents, held as the list's number columns hold them.
QVariant money(const Decimal& d) { return QVariant(d.rescaled(2).value_or(d).toDouble()); }
Decimal times(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
// When the difference cannot be formed the first operand is returned, unlike the product above,
// which falls back to zero.
Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::add(a, -b).value_or(a); }

// The position text is a memo, but the grid shows a single line of it. A memo of "Rohr", carriage
// return, line feed, "blank" gives "Rohr": the cut is made at the line feed and the carriage
// return left before it is removed. The width is applied last, so removed characters do not count
// against it.
QString firstLine(const QString& memo, int width) {
    const qsizetype end = memo.indexOf(QLatin1Char('\n'));
    QString line = end < 0 ? memo : memo.left(end);
    if (line.contains(QLatin1Char('\r')))
        line.remove(QLatin1Char('\r'));
    return line.size() > width ? line.left(width) : line;
}

// Hands each position to `take` as the row of source columns (one buffer, filled anew per row).
void readPositions(db::Database& db, const std::vector<qint64>& documents, bool frames,
                   const std::function<void(const std::vector<QVariant>&)>& take) {
    namespace L = F::lagerplatz;
    // Only call-off frames sum their call-offs.
    QVariantList params = frames ? QVariantList{false, false, false} : QVariantList{false, false};
    // The deleted marks precede the ids because the IN list stands at the end of the text. For
    // frames there are three, since the call-off subquery sits in the select list and brings its
    // own mark.
    for (qint64 id : documents)
        params << id;
    // The %1 stands where sCalled is expected. It becomes the sum of the call-offs for frames and
    // a plain NULL otherwise, so the columns after it keep their index in both cases. The document
    // list must not be empty, as the IN list would have nothing in it, and build returns before
    // that can happen.
    const QString text =
        db::sqlText(u"SELECT b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, "
                    u"%1, "
                    u"b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, l.{}, b.{}, b.{}, b.{} "
                    u"FROM {} b LEFT JOIN {} l ON l.{} = b.{} AND l.\"row_deleted\" = ? WHERE b.\"row_deleted\" = ? AND b.{} IN (",
                    B::bdt_lha, B::bdt_lna, B::bdt_lgs, B::bdt_lfr, B::bdt_nzeugnis, B::bdt_npos, B::bdt_nvpemenge,
                    B::bdt_nvpemenge2, B::bdt_nvpeid, B::bdt_nartid, B::bdt_nmenge, B::bdt_nmenge2, B::bdt_nmenge6, B::bdt_nueber,
                    B::bdt_nmenge3, B::bdt_nmenge5, B::bdt_dldate,
                    B::bdt_dldate4, B::bdt_dldate2, B::bdt_cartnr, B::bdt_mpos, B::bdt_cabmess, B::bdt_czgnr, B::bdt_cdin,
                    B::bdt_cwerks, B::bdt_clsnr, B::bdt_crgnr, B::bdt_lgeprueft, B::bdt_npreis, L::lpl_cbez, B::bdt_lstorno,
                    B::bdt_nid, B::bdt_nbesid, B::kTable, L::kTable, L::lpl_nid, B::bdt_nlplid, B::bdt_nbesid)
            .arg(frames ? db::sqlText(u"(SELECT SUM(c.{}) FROM {} c WHERE c.{} = b.{} AND c.\"row_deleted\" = ?)", B::bdt_nmenge, B::kTable,
                                      B::bdt_nparent, B::bdt_nid)
                        : QStringLiteral("NULL")) +
        db::placeholders(qsizetype(documents.size())) + db::sqlText(u") ORDER BY b.{}, b.{}, b.{}", B::bdt_nbesid, B::bdt_npos, B::bdt_nid);
    QSqlQuery q = db.exec(text, params);
    // The receiver gets a reference to this one buffer, whose contents the next row replaces. It
    // must copy what it wants to keep.
    std::vector<QVariant> row(sCount);
    while (q.next()) {
        for (int i = 0; i < sCount; ++i)
            row[std::size_t(i)] = q.value(i);
        take(row);
    }
}

// Lays out the columns for the document kind first, then works out where each gets its value, and
// then lets readPositions feed it row by row. The column setup does not need the database, so a
// list without ticks still shows the right headers.
std::optional<DetailGrid> build(const DetailCall& call) {
    const DetailRequest& r = call.request;
    // The ticked documents of the list, each once.
    std::vector<qint64> documents;
    {
        // Ticks of 7, 0, 7 and 9 leave 7 and 9. The set just recognises repeats, and the row order
        // is settled by the query's sorting.
        std::set<qint64> seen;
        for (qint64 id : r.ticked)
            if (id != 0 && seen.insert(id).second)
                documents.push_back(id);
    }
    const int kind = call.typeCode;
    const bool prices = r.purchasePrices;
    QStringList names;
    std::vector<K> kinds;
    for (const char* c : columnsOf(kind)) {
        const QString name = QString::fromUtf8(c);
        if (!prices && isPrice(name))
            continue;  // without the purchase-price right the prices are neither read nor shown
        names << name;
        kinds.push_back(kindOfColumn(name));
    }
    // The cancel mark, the position's id and the document's id follow the shown columns in this
    // order. The id index and the hidden tail below rely on it.
    for (const char* hidden : {B::bdt_lstorno, B::bdt_nid, B::bdt_nbesid}) {
        names << QString::fromLatin1(hidden);
        kinds.push_back(QLatin1String(hidden) == QLatin1String(B::bdt_lstorno) ? K::Logical : K::Integer);
    }
    // Two before the end of the names is the position's id. For kind 19 with prices there are 11
    // shown and 3 hidden columns, 14 in all, and the id is at index 12.
    DetailGrid grid(ResultSet(names, kinds, int(names.size()) - 2));
    grid.hiddenTail = 3;
    grid.linePrices = DetailPrices::Purchase;
    if (documents.empty() || !r.db)
        return grid;

    // Each shown column's source, worked out once: a read column, or a computed one (negative).
    enum Computed { cVpe = -1, cText = -2, cChecked = -3, cTotal = -4, cOpen = -5, cCalled = -6, cPlace = -7 };
    // One source can serve several headings: sMenge3 is shown as reklamiert, erledigt or bestellt,
    // depending on the kind's column list. Negative numbers keep computed columns apart from the
    // buffer's indexes, which start at 0.
    static const QHash<QString, int> sources = {
        {"p9", sHa}, {"p10", sNa}, {"p11", sGs}, {"p12", sFr}, {"p1", sZeugnis}, {"Position", sPos}, {"VPE", cVpe},
        {"Menge", sMenge}, {"geliefert", sMenge2}, {"Beigestellt", sMenge6}, {"berechnet", sUeber}, {"reklamiert", sMenge3},
        {"erledigt", sMenge3}, {"bestellt", sMenge3}, {"angefragt", sMenge5}, {"Abgerufen", cCalled}, {"Liefertermin", sLdate},
        {"best_Liefertermin", sLdate4}, {"Lieferdatum", sLdate2}, {"Artnr", sArtnr}, {"artikel", cText}, {"Abmessungen", sAbmess},
        {"zgnr", sZgnr}, {"NORM", sDin}, {"Werkstoff", sWerks}, {"Lieferschein", sLsnr}, {"Rechnung", sRgnr},
        {QString::fromUtf8("geprüft"), cChecked}, {"EP", sPreis}, {"Gp", cTotal}, {"offen", cOpen}, {"Lagerort", cPlace},
        {QString::fromLatin1(B::bdt_lstorno), sStorno}, {QString::fromLatin1(B::bdt_nid), sNid}, {QString::fromLatin1(B::bdt_nbesid), sBesid},
    };
    std::vector<int> from;
    // The result runs parallel to names and kinds. A name without a source gets sCount, which lies
    // outside the buffer and leads to an empty cell.
    for (const QString& n : names)
        from.push_back(sources.value(n, sCount));

    // The packing unit texts met so far (a document has few distinct ones).
    struct PackingUnit {
        Decimal first, second;
        qint64 unit;
        QString text;
    };
    // The list is searched from the front and compared by unit and both quantities, which suits
    // the few entries it holds.
    std::vector<PackingUnit> units;
    std::vector<std::vector<QVariant>> rows;
    readPositions(*r.db, documents, kind == 5012, [&](const std::vector<QVariant>& s) {
        const Decimal qty = dec(s[sMenge]), price = dec(s[sPreis]), invoiced = dec(s[sUeber]);
        // Keeps a frame without call-offs apart from one whose call-offs add up to 0, which dec
        // alone would not.
        const bool called = !s[sCalled].isNull();
        std::vector<QVariant> out;
        out.reserve(from.size());
        for (const int source : from) {
            switch (source) {
            case cVpe: {
                if (dec(s[sVpe1]).isZero()) {  // no packing unit: no text
                    out.push_back(QString());
                    break;
                }
                const Decimal first = dec(s[sVpe1]), second = dec(s[sVpe2]);
                const qint64 unit = s[sVpeUnit].toLongLong();
                auto it = std::find_if(units.begin(), units.end(), [&](const PackingUnit& p) {
                    return p.unit == unit && p.first == first && p.second == second;
                });
                // Inserting may move the vector's storage, so the iterator is taken anew from the
                // insertion before it is used. The text is cut to 20 characters before it is
                // stored.
                if (it == units.end())
                    it = units.insert(units.end(), {first, second, unit,
                                                    purchase::getvpename(*r.db, first, second, unit, s[sArt].toLongLong()).left(20)});
                out.push_back(it->text);
                break;
            }
            case cText: out.push_back(firstLine(s[sText].toString(), 80)); break;
            case cChecked: out.push_back(db::fromVariant(s[sGeprueft]).toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein")); break;
            case cTotal: out.push_back(money(times(price, qty))); break;
            // For a frame the open value is what has not been called off: 100 ordered, 40 called
            // off at 2.50 gives 150.00. For the other kinds that show it, the invoiced quantity is
            // subtracted: 10 ordered, 4 invoiced at 5.00 gives 30.00. More invoiced than ordered
            // gives a negative value.
            case cOpen:
                if (kind == 5012)
                    out.push_back(called ? money(times(minus(qty, dec(s[sCalled])), price)) : QVariant());
                else
                    out.push_back(money(times(minus(qty, invoiced), price)));
                break;
            case cCalled: out.push_back(called ? s[sCalled] : QVariant()); break;
            // A position without a storage place shows a blank text.
            case cPlace: out.push_back(s[sPlace].isNull() ? QVariant(QString()) : s[sPlace]); break;
            default: {
                // Typed as the list's rows are; an empty value stays empty.
                const QVariant& v = source >= 0 && source < sCount ? s[std::size_t(source)] : QVariant();
                // The size of the output so far is the index of the column being filled, since the
                // argument is worked out before the value is appended. This holds as long as each
                // case appends exactly one value.
                out.push_back(v.isNull() ? QVariant() : typedPresent(v, kinds[out.size()]));
                break;
            }
            }
        }
        // The computed values, typed likewise; a frame without call-offs keeps its call-off and open value empty.
        for (std::size_t i = 0; i < out.size(); ++i)
            if (from[i] < 0 && !out[i].isNull())
                out[i] = typedValue(out[i], kinds[i]);
        DetailRowStyle style;
        // Cancelled positions stay in the list and are struck through.
        style.struck = db::fromVariant(s[sStorno]).toBool();
        // The colours compare quantities that the column list of kind 12 shows. A claimed quantity
        // other than zero turns the row red, and more invoiced than delivered, such as 12 against
        // 10, makes it bold. A row can be both.
        if (kind == 12) {
            style.red = !dec(s[sMenge3]).isZero();
            style.bold = invoiced > dec(s[sMenge2]);
        }
        // One style is added per row, in step with the rows, so that both lists keep the same
        // index.
        grid.rowStyles.push_back(style);
        rows.push_back(std::move(out));
    });
    grid.rows.setRows(std::move(rows));
    return grid;
}
}  // namespace

DetailBlock purchasePositionsBlock() {
    DetailBlock b;
    b.order = 10;
    b.name = QStringLiteral("Einkaufspositionen");
    // The kinds named here and the choice in columnsOf belong together: a kind added here without
    // its own branch there gets the general column list.
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {12, 19, 112, 119, 2012, 3012, 4012, 5012, 1214}); };
    b.needsEntry = true;
    b.build = build;
    return b;
}

}  // namespace mivo::navigator::lists
