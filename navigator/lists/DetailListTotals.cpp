// The list totals refreshgrid2 shows before any block: the open-items list over its ticked
// rows, the cash book over all its rows.
#include "platform/db/Decimal.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/ListSums.h"

#include <unordered_set>

namespace mivo::navigator::lists {

namespace {
using db::Decimal;

// Every amount in this footer goes through this mask, with up to two decimals and grouping;
// amount() trims the result so that it stands directly behind its label.
const QString kAmount = QStringLiteral("###,###,###.##");

// A sum that Decimal::add cannot deliver leaves the left operand standing, so a failing row drops
// out and the running total survives.
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
// A null cell counts as zero. The column index must be valid, so callers test for a negative index
// first.
Decimal cell(const ResultSet& rows, int r, int c) {
    const QVariant& v = rows.value(r, c);
    return v.isNull() ? Decimal() : db::fromVariant(v).toDecimal();
}
QString amount(const Decimal& d) { return expr::fn::transformNumber(d, kAmount).trimmed(); }

// The pair of columns the list carries: the gross total and the open gross amount.
std::pair<int, int> grossColumns(const ResultSet& rows, bool newCaptions) {
    const auto pair = [&](const char* total, const char* open) {
        return std::pair{rows.column(QString::fromUtf8(total)), rows.column(QString::fromUtf8(open))};
    };
    // The setting only decides which pair is tried first. With newCaptions false and a list that
    // carries just Bruttowert and Bruttorestwert, the first pair fails the test and the second is
    // returned. The fallback is not checked here and may hold negative indexes, which openItems
    // tests one by one.
    const auto preferred = newCaptions ? pair("Bruttowert", "Bruttorestwert") : pair("Rechnungssumme", "Restbetrag");
    if (preferred.first >= 0 && preferred.second >= 0)
        return preferred;
    return newCaptions ? pair("Rechnungssumme", "Restbetrag") : pair("Bruttowert", "Bruttorestwert");
}

// Walks the list once and sums the ticked rows only, then fills footer slots 0 to 3 and, under the
// Teuro-Tage setting, 4 and 5.
void openItems(const DetailCall& call, DetailGrid& grid) {
    const ResultSet& rows = *call.request.list;
    const std::unordered_set<qint64> ticked(call.request.ticked.begin(), call.request.ticked.end());
    const bool newCaptions = call.setting(QStringLiteral("Neue Bezeichnungen für Wert"), QStringLiteral("0")).trimmed() != QLatin1String("0");
    const auto [totalColumn, openColumn] = grossColumns(rows, newCaptions);
    const int euroDays = rows.column(QStringLiteral("Teurotage"));
    const int dso = rows.column(QStringLiteral("Dso"));
    Decimal total, open, euroDaySum, weighted;
    int count = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Without an id column no row can be matched to a tick, so the sums stay zero and the
        // labels still appear.
        if (rows.idColumn() < 0 || !ticked.count(rows.id(r)))
            continue;
        ++count;
        const Decimal rowOpen = openColumn >= 0 ? cell(rows, r, openColumn) : Decimal();
        if (totalColumn >= 0)
            total = plus(total, cell(rows, r, totalColumn));
        open = plus(open, rowOpen);
        if (euroDays >= 0 && dso >= 0) {
            euroDaySum = plus(euroDaySum, cell(rows, r, euroDays));
            // Each row's Dso is weighted by its open amount. Open 100 at 10 days and 300 at 30
            // days give 1000 + 9000 = 10000, and divided by 400 that is 25 days, not the plain
            // mean of 20.
            weighted = plus(weighted, Decimal::mul(rowOpen, cell(rows, r, dso)).value_or(Decimal()));
        }
    }
    grid.footer[0] = QStringLiteral("Gesamtsumme Brutto");
    grid.footer[1] = amount(total);
    grid.footer[2] = QStringLiteral("offen");
    grid.footer[3] = amount(open);
    // Slots 4 and 5 stay unset here, which keeps their present text, unlike an empty string, which
    // hides them.
    if (call.setting(QStringLiteral("Teuro-Tage"), QStringLiteral("0")).trimmed() != QLatin1String("1") || euroDays < 0 || dso < 0)
        return;
    // The divisor is the number of ticked rows, null cells included; no tick gives zero instead of
    // a division by zero.
    const Decimal average = count > 0 ? Decimal::div(euroDaySum, Decimal(qint64(count))).value_or(Decimal()) : Decimal();
    grid.footer[4] = QStringLiteral("Durchschnitt Teurotage: ") + amount(average);
    // The mean age weighted by the open amount has no value without an open amount.
    if (open.isZero()) {
        grid.footer[5] = QString();
        return;
    }
    const Decimal days = Decimal::div(weighted, open).value_or(Decimal());
    grid.footer[5] = QStringLiteral("Dso: ") + amount(days.rescaled(2).value_or(days));
}
}  // namespace

// Both branches dereference the request's list, so it must be set for the codes -66 and 67. Other
// codes, and -66 without the sales-price right, leave the grid untouched.
void listTotals(const DetailCall& call, DetailGrid& grid) {
    if (call.request.typeCode == -66 && call.request.salesPrices) {
        openItems(call, grid);
    } else if (call.request.typeCode == 67) {
        SumRequest cash;
        cash.typeCode = 67;
        const std::vector<QString> captions = listSums(*call.request.list, cash);
        // Captions beyond the six footer slots are dropped; slots without a caption stay unset.
        for (std::size_t i = 0; i < captions.size() && i < grid.footer.size(); ++i)
            grid.footer[i] = captions[i];
    }
}

}  // namespace mivo::navigator::lists
