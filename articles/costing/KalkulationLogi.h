#pragma once

#include "platform/db/Decimal.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::costing {

// `kalkulation_logi`: has the construction program produce its costing output (job kind 1, the
// inside view) for the sales position `nid`, named after its document, with the customer's
// address and the position's blob file (line 1 of `adt_mlogi`). The position, document and
// customer are read as the session holds them, unsaved changes included; one not found gives
// empty values. False without the program's link ("Konstruktionsprogramm nicht verfügbar" is
// shown) or when its login fails. `nmenge` is not used.
bool kalkulation_logi(db::DataSession& session, qint64 nid, const db::Decimal& nmenge = {});

// One output job of the construction program for a position, read as above: begun with
// `jobArt`, named, addressed, the position's blob added, then run as a print (inside view),
// a machine file or a section construction, and ended. `anmelden` false: the caller is
// logged in already. False without the link or when the login fails.
enum class LogiLauf { Druck, Maschine, Schnitt };
struct LogiAusgabe {
    int jobArt = 1;
    LogiLauf lauf = LogiLauf::Druck;
    bool anmelden = true;
};
bool logiAusgabe(db::DataSession& session, qint64 nid, const LogiAusgabe& ausgabe);

}  // namespace mivo::articles::costing
