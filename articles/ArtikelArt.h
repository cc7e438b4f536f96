#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// Kinds of `art_nfert` the bill-of-material routines tell apart.
inline constexpr int kArtKalkulation = 4;
inline constexpr int kArtLaserkalkulation = 3;
inline constexpr int kArtLaserteil = 5;

// The kind of an article as the session holds it: the current row of its cursor `artikel` when
// that is the article (a new or edited article counts as entered), else as stored; 0 when the
// article does not exist.
int artikelArt(db::DataSession& session, qint64 artnid);

}  // namespace mivo::articles
