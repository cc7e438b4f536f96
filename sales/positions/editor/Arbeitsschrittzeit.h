#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::arbeitsschritt {

// One planned work step of a production order (the dialog `position_zeit`): a row of
// `sollzeit` with its times always stored in minutes; the dialog shows them in the unit chosen
// on this workstation.

enum class Einheit { Minuten = 1, Stunden = 2 };

// The workstation's unit (setting "minstd", default "1"; "2" means hours) and its change,
// stored at once.
Einheit einheit();
void einheitMerken(Einheit e);

// Stored minutes as shown: hours are the minutes / 60 rounded to 2 decimals.
db::Decimal anzeige(const db::Decimal& minuten, Einheit e);
// A typed value as stored: hours × 60.
db::Decimal minuten(const db::Decimal& eingabe, Einheit e);

inline constexpr const char* kSollzeit = "sollzeit";

// Opens the row in the session's cursor `sollzeit`: `nid` 0 appends one with a fresh id, the
// production order, count 1 and the position; another id is looked up ("Arbeitsschritt nicht
// gefunden" and false when it names no row).
bool oeffnen(db::DataSession& session, qint64 nid, qint64 nfarid, qint64 nadtid);

// The work step chosen: its default rate and production stage go into the row. Returns the
// default rate shown beside ("Vorgabe:"); nullopt when the step is not found.
std::optional<db::Decimal> arbeitsschrittGewaehlt(db::DataSession& session, qint64 arbid);
// The default rate of the row's current work step, for the opening.
std::optional<db::Decimal> vorgabe(db::DataSession& session);

}  // namespace mivo::sales::arbeitsschritt
