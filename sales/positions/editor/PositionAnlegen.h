#pragma once

#include "articles/ArtikelKopieDienste.h"

namespace mivo::sales {

// The position editor unseen, as the article copy asks for it: a new position of the document
// for the article and quantity under the given number, the article taken over and the position
// saved through OK, on the database of `session` (inside the caller's transaction). Returns the
// new position's key; throws std::runtime_error when the editor did not save it (it told why).
qint64 positionAnlegen(db::DataSession& session, const articles::PositionAnlegen& aufruf);

}  // namespace mivo::sales
