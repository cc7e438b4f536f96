#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

// The hour grid of a labour-leasing order (`zeiterfassung`) without its window: the order's
// working period, its persons and wage types, one person's days, the entry checks and the save.
namespace mivo::time::project {

inline const char* const kUngueltigeStundenangabe = "Ungültige Stundenangabe";
inline const char* const kKeinArbeitsbeginn = "Bitte geben Sie ein Datum bei Arbeitsbeginn ein!";

// An arrival or departure as typed: ":", "." and "," dropped, the rest read as a number whose
// hundreds are the hours and the remainder the minutes ("7,30", "730" -> "07:30"; "8" ->
// "00:08"). Blank stays blank; nothing when it is no time of day ("2400").
std::optional<QString> uhrzeitEingabe(const QString& text);
// Hours as typed, read in the workstation's number format and written back plainly; blank
// stays blank; nothing when it is no number.
std::optional<QString> stundenEingabe(const QString& text, const QLocale& locale = QLocale());

struct Rasterauftrag {
    qint64 id = 0;
    QString nummer;  // `auf_cfaufnr`, trimmed
    QDate von, bis;  // the working period, both ends included
    QString fehler;  // German, when the grid cannot open
};
// The order's working period: `auf_dadatum` to `auf_dldate` (empty: today).
Rasterauftrag rasterauftrag(db::Database& db, qint64 auftrag, const QDate& heute = QDate::currentDate());

struct Rasterperson {
    qint64 id = 0;
    QString name;
};
// The distinct persons of the order's labour-leasing rows, by name.
std::vector<Rasterperson> rasterpersonen(db::Database& db, qint64 auftrag);

struct Rasterlohnart {
    qint64 id = 0;
    QString bez;
};
// The wage types in the table's order. Wage type 0 is the normal hours' own and has no row.
std::vector<Rasterlohnart> rasterlohnarten(db::Database& db);

// The header of a day column: the weekday's first two letters, a blank and the date.
QString tageskopf(const QDate& tag);

// One day column as the grid shows it; numbers in the workstation's format.
struct Rastertag {
    QDate tag;
    bool rot = false;  // Saturday, Sunday or a holiday
    QString von, bis, normal;
    std::map<qint64, QString> lohnarten;
    bool abgerechnet = false;  // the normal hours are on an invoice position: locked
};
std::vector<Rastertag> rasterLaden(db::Database& db, const Rasterauftrag& auftrag, qint64 person,
                                   const std::vector<Rasterlohnart>& lohnarten, const QLocale& locale = QLocale());

// A changed day column as typed (already through the entry checks).
struct Rastereingabe {
    QDate tag;
    QString von, bis, normal;
    std::map<qint64, QString> lohnarten;
};
struct Rasterergebnis {
    std::vector<QDate> geschrieben;
    std::vector<QDate> gesperrt;  // invoiced by now: left as they are
    QString fehler;               // "Ungültige Zeitangabe:…": that day and the later ones are not written
    std::vector<QDate> offen;     // days not written because of `fehler`
};
// Writes the changed days of the person from left to right in one transaction: the working day
// with its come and go bookings, the normal-hours booking and one booking per wage type, all on
// the order. A day whose normal hours were invoiced meanwhile is checked inside the transaction
// and left. Throws DbError when the write fails (then nothing is written).
Rasterergebnis rasterSpeichern(db::DataSession& session, const Rasterauftrag& auftrag, qint64 person,
                               const std::vector<Rastereingabe>& tage, const QLocale& locale = QLocale());

}  // namespace mivo::time::project
