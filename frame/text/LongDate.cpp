/*
 * Writes a date in German long form from a fixed month table. An invalid date is turned away
 * before the lookup, since its month() is 0 and would index the table at -1.
 */
#include "frame/text/LongDate.h"

namespace mivo::frame {

QString datumlang(const QDate& date) {
    static const char* const months[] = {"Januar", "Februar", "März",     "April",
                                         "Mai",    "Juni",    "Juli",     "August",
                                         "September", "Oktober", "November", "Dezember"};
    if (!date.isValid())
        return {};
    return QString::number(date.day()) + QStringLiteral(". ") +
           QString::fromUtf8(months[date.month() - 1]) + QLatin1Char(' ') +
           QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

}  // namespace mivo::frame
