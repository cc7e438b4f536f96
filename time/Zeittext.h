#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace mivo::time {

inline const char* const kUngueltigeZeit = "Ungültige Zeit";

// A clock time as the day records and model rows hold it: "hh:mm" (or "hh:mm:ss"). Blank,
// a lone colon or "  :  " is no time; anything else that is no time of day is invalid.
std::optional<QTime> uhrzeit(const QString& text);
// True when the text is blank or a valid time of day.
bool leerOderGueltig(const QString& text);
bool leer(const QString& text);

// A break window "hh:mm-hh:mm": start and end, nothing when the text holds no window.
struct Fenster {
    QTime von;
    QTime bis;
};
std::optional<Fenster> pausenfenster(const QString& text);
// True when the text is blank or a window of two valid times.
bool fensterGueltig(const QString& text);

// Surcharge band times are stored as hours times 100 plus minutes.
std::optional<int> bandzahl(const QString& text);  // "22:00" -> 2200; nothing when invalid
QString bandtext(int zahl);                         // 630 -> "06:30"

// Decimal hours rounded to two decimals, halves away from zero.
double runden2(double stunden);
double stundenZwischen(const QDateTime& von, const QDateTime& bis);

// A date-time as a bound value: the stored text form, so that both engines compare it with
// stored moments alike.
QString stempel(const QDateTime& zeitpunkt);
QString stempel(const QDate& tag);  // the day's 00:00

// A date with a clock time; the date alone when the time is missing.
QDateTime mitZeit(const QDate& tag, const QTime& zeit);

}  // namespace mivo::time
