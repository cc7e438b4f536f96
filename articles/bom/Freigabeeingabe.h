#pragma once

#include "articles/bom/Abmessungsfreigabe.h"

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles::bom {

// What decides the dimension boxes of a line (the kind of its price unit, its component's
// dimension flags and material forms, the line's material form); empty without a line.
FreigabeEingabe freigabeEingabe(db::DataSession& session, const db::Cursor* zeile);

}  // namespace mivo::articles::bom
