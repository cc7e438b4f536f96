#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// Sets `bdt_nmenge3` of a call-off position to the sum of the quantities of the live positions
// that name it as parent (0 when none is left). A parent 0 is no position: nothing happens.
void abrufmengeAktualisieren(db::DataSession& session, qint64 parentBdtid);

}  // namespace mivo::purchase
