#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// The result cursors of an explosion in the caller's session.
inline constexpr const char* kCurStckl = "curStckl";
inline constexpr const char* kCurSollzeit = "curSollzeit";

// `rekursion`'s fifteen positional parameters; an omitted one takes the default given here.
struct RekursionAufruf {
    int stufe = 0;                       // 0 makes both cursors afresh
    qint64 artikel = 0;                  // the article exploded (0 with an order header)
    std::optional<db::Decimal> menge;    // omitted: 1; 0 stays 0
    qint64 sortwert = 0;                 // replaced on level 0 by each line's own `stu_nsort`
    bool ohneZeiten = false;             // no set times: `curSollzeit` stays empty
    qint64 parent = 0;                   // the line one level up
    qint64 kopf = 0;                     // order bill-of-material header read on level 0
    bool laserzeiten = false;            // set times of laser calculations too
    db::Decimal breite, laenge;          // accepted, passed on, no effect
    bool laserschritte = false;          // set times of laser work steps too
    QString praefix;                     // structure position of the parent line
    bool ungespeicherteZeiten = false;   // level 0 reads the session's buffered `sollzeit`
    bool laserWeitergeben = false;       // the laser flags apply to the next level as well
    qint64 mainparent = 0;               // the level-0 line the rows stand beneath
    // The user is told about a cycle (interactive callers); the error log always gets it.
    bool kreisMelden = true;
};

struct RekursionErgebnis {
    bool ok = false;      // false: neither article nor header (both cursors made, empty)
    QStringList kreise;   // each cycle met, as "A-1 → B-1 → A-1"; those lines were not descended
};

// Explodes the bill of material over all levels into `curStckl` (every top-level line of every
// article reached, depth first, cumulated quantities, no merging) and `curSollzeit` (the set
// times of every article reached, scaled). Reads only saved lines; each article's lines and set
// times are read once per call however often it occurs. A component already on the path is
// listed but not descended into. Changes no stored data.
RekursionErgebnis rekursion(db::DataSession& session, const RekursionAufruf& aufruf);

// The text told to the user about the cycles of an explosion.
QString kreisText(const QStringList& kreise);

// `rekursion_stl`: `curStckl` made afresh with the stored sub-lines (`stu_nstuid2` = `stuid`) of
// one top-level line of a calculation, in the line order, each with `stufe` = `stufe`, `parent`
// = the top-level line and `struktpos` = prefix + "." + its position. Quantities stay per unit
// of the top-level line (`stu_nmenge`; the need per unit of the owner is × `stu_nmenge2`).
// False when the line does not exist (the cursor is still made, empty).
bool rekursion_stl(db::DataSession& session, int stufe, qint64 stuid, const QString& praefix);

}  // namespace mivo::articles::bom
