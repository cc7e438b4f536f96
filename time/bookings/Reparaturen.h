#pragma once

#include "time/bookings/Laufbericht.h"

#include <QDateTime>
#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::bookings {

// A running step ends at the person's next go booking only within this span of its start.
inline constexpr qint64 kHoechstesSchrittende = 14 * 3600;

// Copies every row of the booking table into the SQLite file `istzeit<yyyymmddhhmmss>.db` of
// the tenant's backup folder (never over an existing file). Returns the file, empty on failure.
QString buchungenSichern(db::DataSession& session, const QDateTime& zeitpunkt, QString* fehler = nullptr);
// The tenant's backup folder: "Sicherung" below the data folder.
QString sicherungsordner();

// `korr_fehl`: backs the booking table up, then closes every running step (kind 1) either as
// done elsewhere (a later finished booking of the same person, order and position within 14
// hours: kind -999) or at the person's next go booking within 14 hours (kind 2 with hours and
// break). Each change is committed at once; a booking changed meanwhile on another
// workstation keeps that change and is named as conflict. With `meldung` it ends on "Fertig".
Laufbericht korrFehl(db::DataSession& session, bool meldung = true);

// `rep_azi(nid)`: re-attaches bookings that begin inside a working day's window (from-time less
// one hour to to-time plus one hour) to that day and cuts their end back to the window, the old
// end kept in `ist_ddatum2`. 0: every day record.
Laufbericht repAzi(db::DataSession& session, qint64 tagId);

}  // namespace mivo::time::bookings
