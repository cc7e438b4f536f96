#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// The cursor `sollzeit` builds in the session: the work steps "Immer in Kalkulation anzeigen"
// (`arb_nid`, `arb_ckbez`, `arb_nstdsatz`, `arb_nstdsatz2`, `arb_nsort`, `arb_limmer`,
// `arb_nferid`), ordered by `arb_nsort`, then `arb_nid`.
inline constexpr const char* kCurImmer = "curImmer";

// Default set times of an article. `naufid` is the sales document the article belongs to
// (0: none; then the article is the entry whose folders count), `ordnerTyp` the navigator's
// current folder type (0 when it is not open). An article without an own set time
// (`sol_nstuid` 0) gets one per default work step, appended to the session's cursor
// `sollzeit` (opened on the article's set times when it is not open) and left there for the
// form's save, unless the feature switch "Optimierung für Laserkalkulation" is "1", which
// commits them at once. `kCurImmer` is built when set times were added, or with `lCursor`.
void sollzeit(db::DataSession& session, qint64 artnid, qint64 naufid, int ordnerTyp, bool lCursor = false);

}  // namespace mivo::articles
