#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::time::payroll {

// The payroll period of a picked month.
struct Zeitraum {
    QDate von, bis;
};
// With `letztmonat` other than 1 and a cut-off day `letzttag` other than 0 the period runs
// from the day after the cut-off day of the month before to the cut-off day of the picked
// month, the cut-off day taken as the month's last day where the month is shorter; otherwise
// the calendar month.
Zeitraum monatszeitraum(const QDate& gewaehlt, const QString& letztmonat, const QString& letzttag);
// Weekly accounting: from the Monday on or before the start to the Sunday on or before the end.
Zeitraum wochenweise(const Zeitraum& z);
// The month the picker starts at: today less 10 days, or the month named by a navigator key
// "_yyyymm...".
QDate startmonat(const QDate& heute, const QString& aktCkey);

// The three number forms of a day line; nothing when the value does not fit five positions.
std::optional<QString> stundenform(double stunden);  // " 8,25", "-1,50", " 0,00"
std::optional<QString> nullform(double stunden);     // "08,00", "00,00"
QString zeitform(int stunde, int minute);           // 07:30 " 7,50", 30:00 "30,00"

// One day's values as they go into its line.
struct Tageswerte {
    QDate tag;
    double gesam = 0, soll = 0;
    double urlaub = 0, schule = 0, krank = 0, feier = 0, sonderurlaub = 0;
    int kommtStunde = 0, kommtMinute = 0, gehtStunde = 0, gehtMinute = 0;
};

// The lines of a person's block, without their CR LF.
QString startzeile(const QString& nummer, const QString& name);
QString titelzeile(const QString& name, const QDate& letzterTag);
const QString& kopfzeile();
// The day line (102 characters); empty with `spalte` naming the column and `wert` the value
// when a value does not fit.
QString tageszeile(const Tageswerte& w, QString* spalte = nullptr, double* wert = nullptr);

}  // namespace mivo::time::payroll
