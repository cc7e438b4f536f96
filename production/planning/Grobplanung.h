#pragma once

#include "frame/procs/Kalenderwoche.h"
#include "sales/documents/editor/KapaSpeichern.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::production::planning {

inline constexpr const char* kKapagrid = "curkapauf";    // groups against window weeks, in hours
inline constexpr const char* kSumsoll = "cursumsoll";    // hours per group from the calculation
inline constexpr int kStandardWochen = 6;
inline constexpr int kMaxWochen = 50;

// The week window: consecutive ISO weeks from a first day.
struct Wochenfenster {
    QDate erster;
    std::vector<sales::Kapawoche> wochen;
};

// `activate`'s window from ISO week `kw` of week-year `jahr` (a week the year lacks: from
// today), one week earlier with `richtung` -1. More than 50 weeks: "Zu viele Wochen", none.
std::optional<Wochenfenster> wochenfenster(int kw, int jahr, int richtung, int dauer, const QDate& heute);
// Column heading of a window week: "KW 1 2015".
QString wochenkopf(const sales::Kapawoche& w);

// The document's total target time in hours: its production orders', else its positions' own
// target times, else their calculation articles'.
double grobSollstunden(db::Database& db, qint64 naufid);
// Days at a fixed 8 hours, rounded up.
int grobTage(double stunden);
// The latest production start for the delivery date and the days; none when no offset fits.
std::optional<QDate> spaetesterFertigungsbeginn(db::Database& db, const QDate& liefertermin, int tage);

// The start week without one given: the document's earliest reservation, else its planned
// week (`auf_nkw`, `auf_njahr`); year 0 is the current year.
frame::Kalenderwoche startwoche(db::Database& db, qint64 naufid, int aufKw, int aufJahr, const QDate& heute);

// Builds `curkapauf`: one row per capacity group (those of the plant's folders when the plant
// files any), one column `feld<i>` per window week with the document's reserved hours (empty
// without a reservation), the group id last.
db::Cursor& kapagridBauen(db::DataSession& session, qint64 naufid, const Wochenfenster& fenster, qint64 werk);

// One week of the load box and chart (`curkapazitaet3`, `werte`).
struct Lastwoche {
    sales::Kapawoche woche;
    int werker = 0;
    double soll = 0, ist = 0, reserviert = 0;
    QString gruppe;
};
struct Last {
    std::vector<Lastwoche> wochen;
    QStringList nichtVerfuegbar;  // capacity services the installation lacks
    bool kapazitaetDa = false;    // workers and capacity were computed
    bool istDa = false;           // actual and reserved hours were computed
};
// `aktualkapa`: the figures of group `gruppe` (else the first group) for every window week.
Last aktualkapa(db::Database& db, const Wochenfenster& fenster, qint64 gruppe);

// Builds `cursumsoll`: the calculation's hours per capacity group, unticked.
db::Cursor& kalkulationsstunden(db::DataSession& session, qint64 naufid);
// Lead time in weeks for the days: days / 5, rounded up.
int vorlaufWochen(int tage);

// "Daten aus Kalkulation eintragen" after the dialog: the window of `wochen` weeks ending at the
// delivery date; every ticked group of `cursumsoll` gets its hours / weeks in each week; then
// the document's reservations are replaced by the grid (kapaSpeichern). Returns the window, or
// none with the message shown and nothing stored.
std::optional<Wochenfenster> kalkulationVerteilen(db::DataSession& session, qint64 naufid, const QDate& liefertermin,
                                                  int wochen, qint64 werk, const QDate& heute);

}  // namespace mivo::production::planning
