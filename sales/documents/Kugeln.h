#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// Brings free marker `nummer` (1..6) of the document into line with its positions: where the
// marker is kept by position (setting "x<n>_<kind>_Position" "T" in section "Kugeln"), the
// document's auf_lf<n> is set exactly when every counting position has adz_lf<n> (a document
// without counting positions has it cleared). Otherwise the document's own marker stays.
// Returns whether the marker is kept by position.
bool KugelAktualisieren(db::DataSession& session, qint64 naufid, int nummer);

}  // namespace mivo::sales
