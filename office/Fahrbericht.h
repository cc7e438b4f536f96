#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}

namespace mivo::office {

inline constexpr int kTypFtexte = 201;
inline constexpr int kTypFahrbericht = 202;
inline constexpr const char* kTourTermin = "tourtermin";

// A time of day stored as hhmm (705) as "07:05"; and back.
QString tourUhrzeit(double hhmm);
double tourZeitwert(const QString& text);

// What the calendar entry of a report shows.
struct TourDaten {
    int tourNr = 0;
    QString ort, halleTor, fahrzeug1, fahrzeug2, fahrer, bemerkung, betreff;
};
// "Tour-Daten: " CR, then each filled part ended by CR, the remark last without one.
QString tourKalendertext(const TourDaten& d);
// The subject, or the remark's first line, ", " and the place.
QString tourKalenderbetreff(const TourDaten& d);
// The calendar text's parts of the report in the cursor (vehicles, driver read by id).
TourDaten tourDaten(db::Database& db, const db::Cursor& bericht);

// "KW nn/yyyy" of the ISO week of the day.
QString kalenderwocheText(const QDate& tag);
// The week folder of a day among the tour folders: the first whose text names the ISO week
// as a whole number ("KW 5/2026", "KW 05/2026"), with the year when the text gives one.
// 0 when none.
qint64 wochenordner(db::Database& db, const QDate& tag);
// A new report's day folder: below the week folder, made (at once) when no tour folder holds
// the day's date yet. The folder's id, 0 without a week folder.
qint64 tagesordner(db::DataSession& session, const QDate& tag, int benutzer);
// `fahrbericht_kw`: a folder for the year and one per ISO week "KW nn/yyyy" below it, each only
// when missing, below the registry's node `wurzel`; one transaction. The count of folders made.
int wochenordnerAnlegen(db::DataSession& session, int jahr, int benutzer, const QString& wurzel);

// OK with "Im Kalender eintragen": the report's own appointment (by `fah_ntermin`, never the
// order link) rewritten in the buffer `kTourTermin`, or appended when there is none.
void tourKalendereintrag(db::DataSession& session, db::Cursor& bericht, const QDateTime& jetzt);

}  // namespace mivo::office
