/*
 * Maps the monthly grid to the categories of a chart and holds the small helpers for sums and
 * stored dates. Labels and figures share the category index, so both must follow the same
 * grouping.
 */
#include "exchange/statistics/StatistikKategorien.h"

#include <QLocale>

namespace mivo::exchange::statistics {

QStringList kategorien(Zeitraum zeitraum) {
    QStringList k;
    if (zeitraum == Zeitraum::Monat) {
        const QLocale deutsch(QLocale::German, QLocale::Germany);
        for (int m = 1; m <= 12; ++m)
            k << deutsch.standaloneMonthName(m, QLocale::LongFormat);
    } else if (zeitraum == Zeitraum::Quartal) {
        for (int q = 1; q <= 4; ++q)
            k << QStringLiteral("%1.Quartal").arg(q);
    } else {
        k << QStringLiteral(" ");
    }
    return k;
}

// Quarter index 1 sums months 3 to 5, April to June. The entered period sums all twelve, though
// its total stands in month 0. `offset` and `kategorie` are not checked here.
db::Decimal kategorieWert(const Monatswerte& werte, Zeitraum zeitraum, int offset, int kategorie) {
    const auto& jahr = werte[std::size_t(offset)];
    int von = 0, bis = 12;
    if (zeitraum == Zeitraum::Monat) {
        von = kategorie;
        bis = kategorie + 1;
    } else if (zeitraum == Zeitraum::Quartal) {
        von = kategorie * 3;
        bis = von + 3;
    }
    db::Decimal summe;
    for (int m = von; m < bis; ++m)
        summe = plus(summe, jahr[std::size_t(m)]);
    return summe;
}

int jahreWert(int eingabe) { return eingabe < 1 || eingabe > kMaxJahre ? 1 : eingabe; }

db::Decimal plus(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::add(a, b).value_or(a); }

QDate datumWert(const QVariant& v) {
    if (v.isNull())
        return {};
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}

}  // namespace mivo::exchange::statistics
