#pragma once

namespace mivo::db {
class Database;
}

namespace mivo::purchase::materials {

// Deletes every manual actual value (`maf_nergid` -1) of all orders in one transaction and
// returns how many; target values and all other lines stay.
int manuelleIstwerteLoeschen(db::Database& db);

// The maintenance command `mankalk`: asks "Wirklich löschen?"; on Yes deletes and shows the
// count followed by " Einträge gelöscht". False on No or when the delete failed (told).
bool mankalk(db::Database& db);

}  // namespace mivo::purchase::materials
