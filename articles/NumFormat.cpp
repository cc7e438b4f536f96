/*
 * Writes decimals the German way by rearranging the characters of their plain text, without a
 * detour through floating point.
 */
#include "articles/NumFormat.h"

#include "articles/Rechnen.h"

namespace mivo::articles {

namespace {

// "-1234.50" -> "-1.234,50"
QString german(const QString& plain) {
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString digits = negative ? plain.mid(1) : plain;
    const int point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    QString grouped;
    for (int i = 0; i < whole.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three: 1234 has size 4,
        // so it falls at i = 1 and gives 1.234.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += whole[i];
    }
    QString out = negative ? QStringLiteral("-") + grouped : grouped;
    if (point >= 0)
        out += QLatin1Char(',') + digits.mid(point + 1);
    return out;
}

}  // namespace

QString numformat(const db::Decimal& number) { return german(number.shortest()); }

QString deutscheZahl(const db::Decimal& number, int decimals) {
    return german(rechnen::runden(number, decimals).toString(decimals));
}

}  // namespace mivo::articles
