/*
 * Computes the three-step surcharge chain and converts percentages to and from their stored and
 * printed text.
 */
#include "sales/projectcalc/Aufschlagkette.h"

#include "articles/Rechnen.h"

namespace mivo::sales::projectcalc {

using namespace articles::rechnen;

std::optional<Aufschlagkette> aufschlagkette(const Decimal& preis, const std::array<Decimal, 3>& prozent) {
    const Decimal hundert(100);
    Aufschlagkette k;
    Decimal wert = preis;
    for (std::size_t i = 0; i < prozent.size(); ++i) {
        if (prozent[i] >= hundert)
            return std::nullopt;
        // Each step builds on the rounded value before it: 100 with 20, 10 and 5 percent gives
        // 125.00, 138.89 and 146.20. Rounding only at the end could change the last cent.
        wert = runden(div(mul(wert, hundert), sub(hundert, prozent[i])), 2);
        k.werte[i] = wert;
    }
    return k;
}

QString prozentAlsEinstellung(const Decimal& prozent) {
    return prozent.normalized().toString().rightJustified(10, QLatin1Char(' '));
}

Decimal prozentAusEinstellung(const QString& text) {
    const auto d = Decimal::parse(QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
    return d ? *d : Decimal();
}

QString prozentText(const Decimal& prozent) {
    return runden(prozent, 2).toString(2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

}  // namespace mivo::sales::projectcalc
