/*
 * Supplies the German month names and percentage texts for the summary blocks; a month outside 1
 * to 12 gives an empty string.
 */
#include "time/accounts/Blockzeilen.h"

#include <QLocale>

namespace mivo::time::accounts {

QString monatsname(int monat) {
    static const char* const namen[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return monat >= 1 && monat <= 12 ? QString::fromUtf8(namen[monat - 1]) : QString();
}

// `satz` is already in percent: 0.25 gives "0,25 %".
QString prozenttext(double satz) { return QLocale(QLocale::German).toString(satz, 'f', 2) + QStringLiteral(" %"); }

}  // namespace mivo::time::accounts
