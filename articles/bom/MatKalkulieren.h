#pragma once

#include "articles/KalkDienste.h"

#include <QStringList>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

struct MatKalkErgebnis {
    int berechnet = 0;     // lines recomputed
    QStringList fehler;    // one German text per line left unchanged, naming the line
    // The overhead box stays editable: no line's overhead is bound by this routine.
    bool lkalkkunde = false;
};

// `mat_kalkulieren`: in the caller's buffer `aufruf.stuecklisteAlias`, for the line
// `aufruf.stuid` of the owner `aufruf.artnid` (0: every live line of the owner):
// 1. the formulas `stu_mformel1` to `stu_mformel3` (width, length, depth) and `stu_mmenge`
//    (quantity), over the owner's B, H, T and P1 to P6, replace the typed values;
// 2. the quantity calculator gives q (price units per quantity unit) and w (weight per unit)
//    from the component, the line's units, dimensions and material form;
// 3. `stu_npreis` = round(`stu_nek` × q, 2); `stu_ngew` = w unless `stu_lgew`; `stu_nqm` =
//    round(width/1000 × length/1000, 3) unless `stu_lqm`; a coated line (`stu_nbesid`) whose
//    component has an area formula takes its value (the two-sided formula winning; a formula
//    that fails gives 0 and "Fehler bei der Formelberechnung" in the status line).
// A line whose formula does not evaluate, whose component or unit does not exist, is left as
// it was and named in one message ("Fehler in Formel ..." and the like). Commits nothing.
MatKalkErgebnis matKalkulieren(db::DataSession& session, const MatKalkAufruf& aufruf);

}  // namespace mivo::articles::bom
