#pragma once

#include <QString>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::production {

inline constexpr int kTypFertigungsgruppe = 33;
inline constexpr int kTypAuftragsordner = 11;
inline constexpr int kTypPlanungsordner = 40;
inline constexpr int kTypAlterPlanungsordner = 41;
inline constexpr int kHoechsteAnzeige = 5;

// The display number "U1" to "U5" of the planning list, 0 for none.
bool anzeigeGueltig(qint64 nummer);
// The key of a group's planning folder: "fgr", the id, "_".
QString planungsordnerSchluessel(qint64 gruppe);
// The group's planning folder, 0 when it has none yet.
qint64 planungsordner(db::Database& db, qint64 gruppe);

// What the save of a production group did beyond its record.
struct Gruppenabgleich {
    qint64 werk = 0;
    bool mehrereWerke = false;  // filed under folders of more than one plant: the first was taken
};

// After the group's record is stored: its plant from the plant of the first group folder it
// is filed in, then the planning folder of every named group (text, key, parent under the
// order folder of its plant) and no folder of the old planning type; all in one transaction.
// Throws db::DbError when the commit fails (nothing is written then).
Gruppenabgleich gruppeAbgleichen(db::DataSession& session, qint64 gruppe);

}  // namespace mivo::production
