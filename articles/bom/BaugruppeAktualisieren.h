#pragma once

#include "articles/bom/Zeilenpreise.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// "Baugruppe aktualisieren" after Yes: every stored sub-line of the owner and every set time
// copied with one (`sol_nstuid2` > 0) go, and each top-level line gets its component's current
// bill of material beneath it (`unterstckl`); a line that got lines is marked −1. All in one
// transaction: a top-level line that vanished meanwhile gives "interner fehler" and nothing is
// changed, as does a failed write (told). The buffers read the result afterwards.
bool baugruppenAktualisieren(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer = {});

}  // namespace mivo::articles::bom
