#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::time::bookings {

// The captions of the day form's 15 booking columns in their default order.
const QStringList& tagesspalten();

// One row of the day form's booking list, its cells by the captions above.
struct Tageszeile {
    qint64 id = 0;
    QStringList zellen;
    int ebene = 1;          // 2: nested under the row before (a surcharge inside its span)
    bool rot = false;       // a running step
    bool grau = false;      // every second row has the light grey ground
    bool fortgesetzt = false;  // started on an earlier day (picture 1)
};

struct Tagesliste {
    std::vector<Tageszeile> zeilen;
    bool kostenstelle = false, lohnart = false, kommission = false;
    qint64 aktuell = 0;  // the booking to make current; 0 when the day has none left
};

// `refreshview`: the day's bookings of the buffered cursor (pending changes included) with
// their links, kinds 1, 2, 6 and above 8, by begin and end. A booking and its counter-booking
// (same links and times, hours adding up to 0) are listed but never made current.
Tagesliste tagesliste(db::Database& db, const db::Cursor& buchungen);

// `sumrefresh`: the hours of the finished steps that are neither surcharges nor additional
// bookings ("auftragsbezogen").
double auftragsbezogen(db::Database& db, const db::Cursor& buchungen);

// `isenabled`: whether the current booking may be edited. Computed bookings with a copy are
// locked in the newer mode unless `FreieZeitangabe` is "1".
bool bearbeitbar(const db::Cursor& buchungen, bool neuerModus, bool berechneteTabelle);

// `toolshow`: the clock-time history of a day field (`tagId`) or a booking field, newest first:
// "Geändert zu <value> von <user> am <time>" per line; empty while `zeitbuchungprotokoll` is
// "1". `originalZeit` (the unrounded time of a day field) follows while rounding is on.
QString aenderungen(db::Database& db, qint64 tagId, qint64 buchungId, const QString& feld, bool kopienTabelle,
                    const QString& originalZeit = {});

}  // namespace mivo::time::bookings
