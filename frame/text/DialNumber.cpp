/*
 * Reduces a telephone number to a fixed-width dialling form: "12/34-5" becomes "12345" and 35
 * blanks. Null input returns an empty, non-null string.
 */
#include "frame/text/DialNumber.h"

namespace mivo::frame {

QString ctrim(const QString& nr) {
    if (nr.trimmed().isEmpty())
        return nr.isNull() ? QString(QLatin1String("")) : nr;
    QString digits;
    for (const QChar c : nr)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('*') ||
            c == QLatin1Char('+'))
            digits += c;
    return digits.leftJustified(dialNumberWidth, QLatin1Char(' '), true);
}

}  // namespace mivo::frame
