#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters::persons {

// "Berechtigungen übernehmen" into the form's buffers: from a person (`quellePerson` > 0) its
// flags `per_lpjtlt`, `per_labtlt`, `per_ladmin`, `per_lperabt`, `per_lnotjeder`, `per_lpreis`
// and `per_cfilter` (when its row exists) and its denials; from a user group (`quelleGruppe`
// > 0) only the group's denials. The edited person's own denials are replaced by copies
// under its id. Saved with the form; Cancel leaves everything as it was.
void rechteUebernehmen(db::DataSession& session, qint64 quellePerson, qint64 quelleGruppe);

}  // namespace mivo::masters::persons
