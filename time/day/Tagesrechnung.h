#pragma once

#include "time/Modellabfrage.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace mivo::time::day {

// Hours as hours and minutes: 7.5 -> "7:30", -0.25 -> "-0:15".
QString dectohm(double stunden);

// Target hours of a day: the model row's hours, 0 on a free day (0) or a holiday (9); the
// sign of the day kind (outside the working window) does not count.
double sollStunden(int tagesart, double modellStunden);
// Attendance less target; a positive surplus less what the contract settles, never below 0.
double ueberstunden(double ist, double soll, double abgegolten);

// What a new working day takes from the model for its date.
struct Modellvorgabe {
    QString von, bis;
    double pause = 0;  // the model's span less its normal hours
    double soll = 0;
    std::array<QString, 4> pausen;
};
Modellvorgabe modellvorgabe(const Tagesmodell& modell);

// "am" (the to-time's date) checked against the day: nothing when it may stand, else the
// date it is put back to (the message is the caller's).
std::optional<QDate> amKorrektur(const QDate& tag, const QString& von, const QString& bis, const QDate& am);

// A booking's times as typed, turned into its moments and hours.
struct Zeiteingabe {
    QDate tag;  // the shown day
    QDate beginnDatum, endeDatum;  // empty: the day, and the begin date
    QString beginnZeit, endeZeit;
    double teiler = 0;  // 0 counts as 1
};
struct Buchungszeit {
    QDateTime beginn, ende;
    double brutto = 0;  // elapsed less break, before the split (ist_nte2)
    double netto = 0;   // brutto times the factor (ist_nte)
};
// The break is that of the mode: windows inside the span (newer mode) or the typed one. Nothing
// when the two time texts are equal or a time is no time of day.
std::optional<Buchungszeit> buchungszeit(const Zeiteingabe& e, const std::function<double(const QDateTime&, const QDateTime&)>& pause);

// Booking dates: later than the shown day + 1 refused; earlier than the day: the day.
enum class Datumspruefung { Ok, Vorgezogen, Abgelehnt };
Datumspruefung buchungsdatum(const QDate& tag, QDate& datum);

// Which field set the cost centre whose kind decides the booking kind.
enum class Kostenfeld { Fehlzeit, Kostenstelle, Kostenart };
int artNachKostenstelle(int kosTyp, Kostenfeld feld, int bisher);

// A typed document reference split into number and position at the last separator.
struct Referenz {
    QString nummer, position;
};
// `beideTrenner`: the last "/" or "-", whichever stands further right; else "/" only.
Referenz referenzTeilen(const QString& text, bool beideTrenner);

}  // namespace mivo::time::day
