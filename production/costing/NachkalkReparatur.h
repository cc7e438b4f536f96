#pragma once

#include <QString>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::costing {

// The explicit repair of bookings whose day plan is gone (the post-costing only reads them, as if
// paired): each booking of kinds 1 to 6 whose day-plan id names no existing day plan gets a day
// plan of its person, work step, start day, document and position, and the new id; all in one
// transaction through the commit pipeline. The number of bookings repaired; nothing (after the
// German message) when it failed, and then nothing was written.
std::optional<int> tagplanVerweiseReparieren(db::DataSession& session);
// The title of this repair's messages: its menu command's text.
inline const QString kTagplanReparaturTitel = QStringLiteral("Tagespläne für Zeitbuchungen ohne Tagesplan anlegen");

}  // namespace mivo::production::costing
