/*
 * Converts between the text forms of clock times, break windows and band numbers and their values,
 * with a blank input mask kept apart from an invalid entry. The checks build on the parsers, so
 * what a check accepts as a time is also what the parser reads.
 */
#include "time/Zeittext.h"

#include <cmath>

namespace mivo::time {

bool leer(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char(':'))
            return false;
    return true;
}

std::optional<QTime> uhrzeit(const QString& text) {
    const QString t = text.trimmed();
    if (leer(t))
        return std::nullopt;
    QTime z = QTime::fromString(t, QStringLiteral("HH:mm"));
    if (!z.isValid())
        z = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!z.isValid())
        z = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!z.isValid())
        return std::nullopt;
    return z;
}

bool leerOderGueltig(const QString& text) { return leer(text.trimmed()) || uhrzeit(text).has_value(); }

std::optional<Fenster> pausenfenster(const QString& text) {
    const QString t = text.trimmed();
    const int strich = t.indexOf(QLatin1Char('-'));
    if (strich < 0)
        return std::nullopt;
    // The first hyphen splits the text, and both sides must be times. The order of the two is not
    // compared.
    const auto von = uhrzeit(t.left(strich));
    const auto bis = uhrzeit(t.mid(strich + 1));
    if (!von || !bis)
        return std::nullopt;
    return Fenster{*von, *bis};
}

bool fensterGueltig(const QString& text) {
    QString t = text;
    // The hyphen goes first so that an unfilled mask such as "  :  -  :  " counts as blank.
    t.remove(QLatin1Char('-'));
    return leer(t.trimmed()) || pausenfenster(text).has_value();
}

std::optional<int> bandzahl(const QString& text) {
    // Blank gives 0, the same number as "00:00"; seconds are dropped.
    if (leer(text.trimmed()))
        return 0;
    const auto z = uhrzeit(text);
    if (!z)
        return std::nullopt;
    return z->hour() * 100 + z->minute();
}

QString bandtext(int zahl) {
    return QStringLiteral("%1:%2").arg(zahl / 100, 2, 10, QLatin1Char('0')).arg(zahl % 100, 2, 10, QLatin1Char('0'));
}

double runden2(double stunden) {
    const double x = stunden * 100.0;
    // The tiny nudge away from zero repairs halves that binary storage puts just below: 1.005
    // times 100 is 100.49999999999999 and would otherwise give 1.0 instead of 1.01.
    return std::round(x + (x > 0 ? 1e-9 : x < 0 ? -1e-9 : 0)) / 100.0;
}

double stundenZwischen(const QDateTime& von, const QDateTime& bis) { return von.secsTo(bis) / 3600.0; }

QString stempel(const QDateTime& zeitpunkt) { return zeitpunkt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString stempel(const QDate& tag) { return stempel(QDateTime(tag, QTime(0, 0))); }

QDateTime mitZeit(const QDate& tag, const QTime& zeit) { return QDateTime(tag, zeit.isValid() ? zeit : QTime(0, 0)); }

}  // namespace mivo::time
