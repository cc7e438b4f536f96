#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <optional>
#include <vector>

namespace mivo::sales {

// `kalkulation(nfert, lnoshow)`: makes or edits the position's calculation article (a copy of the
// master article bound to the position) and takes its results into the position's buffer.
// Silent: the copy without dialog; otherwise the article form through the registry, after the
// editor's buffers are saved. An empty kind (0) means 4. False when stopped (discountability, no
// folder for a laser part, a missing routine, a failed copy).
bool kalkulation(PositionEdit& edit, int nfert = 4, bool lnoshow = false);

// What a position takes from its calculation article: its id, sales price and material, and
// for a laser kind with laser data that data's part.
struct Kalkulationswerte {
    qint64 id = 0;
    Decimal vk, material;
    std::optional<qint64> laserteil;
};
// The values of calculation article `kalk` as the session's buffers hold it, else as stored.
Kalkulationswerte kalkulationswerte(db::DataSession& s, qint64 kalk);

// The position (current row of `pos`) takes its calculation article: the article's id, no copy
// source, the recalculation without a price, the article's sales price when `preisUebernehmen`
// and it has one (not for a fixed price), its material as cost, the laser part.
void kalkulationsartikelEintragen(db::DataSession& s, db::Cursor& pos, const Kalkulationswerte& k, bool preisUebernehmen,
                                  bool ohneRevision);

// True when an article of a kind other than 99 is bound to the position (buffers included).
bool hatKalkulation(PositionEdit& edit, qint64 adtid);

// A sub-position `kalkloeschen` took out, or kept for the calculation reset.
struct KalkUnterposition {
    qint64 adtid = 0;
    qint64 stuid = 0;  // bill-of-material line of its side record; 0 without one
};
struct KalkLoeschung {
    std::vector<KalkUnterposition> geloescht;
    std::vector<KalkUnterposition> behalten;  // kept because of bookings, or for an update in place
};

enum class UnterposModus {
    Loeschen,        // every sub-position goes (after the booking checks)
    ZeilenBehalten,  // sub-positions with a bill-of-material line stay, to be updated in place
};

// `kalkloeschen(nadtid, lDel)`: deletes the position's calculation articles with their set
// times, bill-of-material lines and laser data, and, when the master article enters its bill of
// material as sub-positions or the document is a production order (and `lDel` or the feature
// switch "kalkLoeschUnterpos" is not "1"), the sub-positions by the prefix rule with their side
// records and articles. A sub-position with bookings is deleted only when the user confirms.
// Everything goes into the editor's buffers (written with OK); ids are never handed out again.
// The position's own fields are left as they are.
KalkLoeschung kalkloeschen(PositionEdit& edit, qint64 nadtid, bool lDel = false,
                           UnterposModus modus = UnterposModus::Loeschen);

// The command "Kalkulation zurücksetzen": the position's calculation made afresh from its
// master article.
bool kalkulationZuruecksetzen(PositionEdit& edit);

// What "Abbrechen" takes back of a calculation article copied for the position at once: the copy
// with its rows, unless the position was saved with it meanwhile.
void kopieZuruecknehmen(db::Database& db, qint64 kopie, qint64 adtid);

}  // namespace mivo::sales
