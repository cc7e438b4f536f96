// The common end of refreshgrid2: what every block's grid gets after the block has run.
#include "platform/db/Decimal.h"
#include "platform/db/StoredValues.h"
#include "platform/expr/Functions.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/ListSums.h"
#include "navigator/lists/TypeCodes.h"

#include <QDate>

namespace mivo::navigator::lists {

namespace {
using db::Decimal;

// Where the addition yields no value, the sum so far stands and this summand is left out.
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
Decimal number(const QVariant& v) { return v.isNull() ? Decimal() : db::storedDecimal(v); }

Decimal columnSum(const ResultSet& rows, int c) {
    Decimal sum;
    for (int r = 0; r < rows.rowCount(); ++r)
        sum = plus(sum, number(rows.value(r, c)));
    return sum;
}

// -1 stands both for a missing column and for one of another kind, so a text column of the right
// name is not read as a date or quantity.
int columnOfKind(const ResultSet& rows, const char* name, std::initializer_list<ColumnKind> kinds) {
    const int c = rows.column(QString::fromUtf8(name));
    if (c < 0)
        return -1;
    for (ColumnKind k : kinds)
        if (rows.kinds()[std::size_t(c)] == k)
            return c;
    return -1;
}

// 1. The first delivery-date column is red where the delivery date is past and the quantity not
// delivered.
void overdueDate(const DetailCall& call, DetailGrid& g) {
    const ResultSet& rows = g.rows;
    // All three columns have to be there in a fitting kind; otherwise overdueColumn and overdue
    // stay as they are.
    const int date = columnOfKind(rows, "liefertermin", {ColumnKind::Date, ColumnKind::DateTime});
    const int qty = columnOfKind(rows, "menge", {ColumnKind::Number, ColumnKind::Integer});
    const int delivered = columnOfKind(rows, "geliefert", {ColumnKind::Number, ColumnKind::Integer});
    if (date < 0 || qty < 0 || delivered < 0)
        return;
    // Looks in the shown columns, which columnPass must have filled, and takes the first whose
    // name contains the word. A delivery date that stands only in the hidden tail gives no column
    // and no marks.
    for (std::size_t i = 0; i < g.columns.size(); ++i)
        if (g.columns[i].name.contains(QLatin1String("liefertermin"), Qt::CaseInsensitive)) {
            g.overdueColumn = int(i);
            break;
        }
    if (g.overdueColumn < 0)
        return;
    const QDate today = call.request.today.isValid() ? call.request.today : QDate::currentDate();
    g.overdue.assign(std::size_t(rows.rowCount()), false);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QDate d = rows.value(r, date).toDate();
        // Past means before today: due yesterday with 10 ordered and 4 delivered is marked, due
        // today or delivered in full is not.
        g.overdue[std::size_t(r)] = d.isValid() && d < today && rows.value(r, qty).toDouble() > rows.value(r, delivered).toDouble();
    }
}

// 2. and 3. The line totals and the open amounts, shown under the right of the price they carry.
void lineSums(const DetailCall& call, DetailGrid& g) {
    // The grid says which price right counts for its totals; without that right both captions stay
    // as they were.
    const bool mayShow = g.linePrices == DetailPrices::Sales ? call.request.salesPrices : call.request.purchasePrices;
    if (!mayShow)
        return;
    const QString pic = QStringLiteral("###,###,###.## €");
    if (const int gp = g.rows.column(QStringLiteral("gp")); gp >= 0)
        g.footer[0] = QStringLiteral(" Gesamtsumme : ") + expr::fn::transformNumber(columnSum(g.rows, gp), pic);
    // The article lists' open quantities are no amount.
    if (const int open = g.rows.column(QStringLiteral("offen")); open >= 0 && g.openIsAmount && call.typeCode != -3001 && call.typeCode != -3002)
        g.footer[1] = QStringLiteral(" Gesamtsumme offen : ") + expr::fn::transformNumber(columnSum(g.rows, open), pic);
}

// 4. and 5. The day-plan and sales-document sums over the list; they replace steps 2 and 3
// where they set a button.
void listSumsOver(const DetailCall& call, DetailGrid& g) {
    const DetailRequest& r = call.request;
    if (!r.list || !(call.typeCode == 41 || isOneOf(call.typeCode, {9, 10, 11, 13, 51, 114, 14, 214})))
        return;
    SumRequest s;
    s.typeCode = call.typeCode;
    s.priceVisible = r.salesPrices;
    s.ticked = r.ticked;
    s.db = r.db;
    const std::vector<QString> captions = listSums(*r.list, s);
    // An empty caption keeps what lineSums wrote; the loop stops at the shorter of the two.
    for (std::size_t i = 0; i < captions.size() && i < g.footer.size(); ++i)
        if (!captions[i].isEmpty())
            g.footer[i] = captions[i];
}

struct Marker {
    const char* column;
    DetailPicture picture;
    const char* caption;
    const char* toolTip;
};

// 7. The fixed markers by column name, with the captions of the types that differ.
std::optional<DetailColumn> fixedMarker(const QString& name, ColumnKind kind, int type) {
    // p1 is not in the table because its picture depends on the column's kind; a name in neither
    // place, such as p5, yields nullopt and is no fixed marker.
    static const Marker table[] = {
        {"p2", DetailPicture::RedGreen, "WE", "Wareneingang komplett"},
        {"p3", DetailPicture::RedGreen, "VF", "Vorfertigung erfolgt"},
        {"p4", DetailPicture::RedGreen, "F", "Fertigung abgeschlossen"},
        {"p6", DetailPicture::RedGreen, "QS", "Qualitätssicherung"},
        {"p7", DetailPicture::RedGreen, "G", "Alles gepackt"},
        {"p8", DetailPicture::RedGreen, "B", "Bestand ausreichend"},
        {"p9", DetailPicture::Tick, "HA", "Hautpauftrag"},
        {"p10", DetailPicture::Tick, "NA", "Nachtragsangebot"},
        {"p11", DetailPicture::Tick, "GS", "Gelber Schein"},
        {"p12", DetailPicture::Tick, "FR", "Brandschutz"},
    };
    DetailColumn c{name, {}, {}, DetailPicture::None, true};
    if (name.compare(QLatin1String("p1"), Qt::CaseInsensitive) == 0) {
        // A logical p1 is the red-green mark, one of another kind the certificate picture. Types
        // 10 and 12 have their own captions, the rest the purchase-order one.
        c.picture = kind == ColumnKind::Logical ? DetailPicture::RedGreen : DetailPicture::Certificate;
        c.caption = type == 10 ? QStringLiteral("PA") : type == 12 ? QStringLiteral("ZE") : QStringLiteral("BS");
        c.toolTip = type == 10   ? QStringLiteral("Preise angefordert")
                    : type == 12 ? QStringLiteral("Zeugnis erhalten")
                                 : QStringLiteral("Bestellungen komplett");
        return c;
    }
    for (const Marker& m : table)
        if (name.compare(QLatin1String(m.column), Qt::CaseInsensitive) == 0) {
            c.picture = m.picture;
            c.caption = QString::fromUtf8(m.caption);
            c.toolTip = QString::fromUtf8(m.toolTip);
            // For type 10 the pair p1 and p2 reads as prices requested and received, so the
            // table's caption gives way.
            if (type == 10 && name.compare(QLatin1String("p2"), Qt::CaseInsensitive) == 0) {
                c.caption = QStringLiteral("PE");
                c.toolTip = QStringLiteral("Preise erhalten");
            }
            return c;
        }
    return std::nullopt;
}

// The free status ball number of `adz_lf1` … `adz_lf5`, 0 for other columns.
int freeBall(const QString& name) {
    // Six fixed characters and one digit: adz_lf3 gives 3, while adz_lf9 and adz_lfx give 0, the
    // latter because toInt returns 0 on failure.
    if (name.size() != 7 || !name.startsWith(QLatin1String("adz_lf"), Qt::CaseInsensitive))
        return 0;
    const int i = name.right(1).toInt();
    return i >= 1 && i <= 5 ? i : 0;
}

void columnPass(const DetailCall& call, DetailGrid& g) {
    const ResultSet& rows = g.rows;
    // Cuts the hidden columns at the end, such as the id: with 11 columns and a tail of 1, ten are
    // shown. The rows themselves keep the cut values.
    const int shown = std::max(0, int(rows.names().size()) - g.hiddenTail);
    g.columns.clear();
    for (int c = 0; c < shown; ++c) {
        const QString& name = rows.names()[c];
        const ColumnKind kind = rows.kinds()[std::size_t(c)];
        DetailColumn col{name, g.captions.value(name, detailCaption(name)), {}, DetailPicture::None, false};
        // Looks come first and the special columns after them, so those win. A fixed marker
        // replaces the whole column, its width and multi-line flag included, while the balls
        // change single fields and keep the rest.
        if (const auto look = g.looks.constFind(name); look != g.looks.constEnd()) {
            col.picture = look->picture;
            col.centred = look->centred;
            col.width = look->width;
            col.multiLine = look->multiLine;
        }
        if (const int ball = freeBall(name)) {
            // For adz_lf3 in type 11 the keys begin with x3_11_, so each type can name its balls
            // differently.
            const QString key = QStringLiteral("x%1_%2_").arg(ball).arg(call.typeCode);
            col.picture = DetailPicture::FreeBall;
            col.caption = call.setting(key + QStringLiteral("Kurzbezeichnung"), {}, QStringLiteral("Kugeln")).trimmed();
            col.toolTip = call.setting(key + QStringLiteral("Langbezeichnung"), {}, QStringLiteral("Kugeln")).trimmed();
        } else if (std::optional<DetailColumn> marker = fixedMarker(name, kind, call.typeCode)) {
            col = *marker;
        } else if (g.stageBalls && name.contains(QLatin1String("nferid"), Qt::CaseInsensitive)) {
            col.picture = DetailPicture::StageBall;
            col.caption = name;  // a stage that no longer exists keeps the column's name
            // The stage number is what follows nferid: a column ending in nferid12 looks up stage
            // 12. If the rest is no number, 0 is looked up.
            const QString after = name.mid(name.indexOf(QLatin1String("nferid"), 0, Qt::CaseInsensitive) + 6);
            bool ok = false;
            const qint64 stage = after.toLongLong(&ok);
            if (const auto it = g.stages.constFind(ok ? stage : 0); it != g.stages.constEnd()) {
                col.caption = it->first;
                col.toolTip = it->second.trimmed() + QStringLiteral(" abgeschlossen");
                col.centred = true;
            }
        }
        g.columns.push_back(std::move(col));
    }
}
}  // namespace

// columnPass has to run first, as overdueDate searches its columns. listSumsOver comes after
// lineSums so that its captions win, and it also runs for a grid that isn't shown, since it sums
// the list and not the grid's rows.
void finishDetail(const DetailCall& call, DetailGrid& g) {
    if (g.shown) {
        columnPass(call, g);
        overdueDate(call, g);
        lineSums(call, g);
    }
    listSumsOver(call, g);
    g.alternate = call.typeCode != 8;
}

}  // namespace mivo::navigator::lists
