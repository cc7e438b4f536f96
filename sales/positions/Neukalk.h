#pragma once

#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

struct NeukalkOptionen {
    bool lnopreis = false;          // never write the base price
    bool lneukalk = false;          // write the formula price even when the article is not priced by formula
    bool ohneRevision = false;      // feature switch "neuste_revision_hostrup": article number without revision
    // The recalculation only adds to the caller's step (an article take-over, a calculation):
    // without a registered `kalkulieren` the price is left as it is and the status line says
    // once "Formelpreis nicht berechnet: Die Formelkalkulation ist nicht verfügbar.".
    bool nurErgaenzend = false;
};

// The status-line text of a recalculation left out for want of `kalkulieren`.
QString formelpreisNichtBerechnet();

// `neukalk` on row `row` of the editor's buffer `positionen` (auftragdetail): the article number
// text from the master article, then the price of `kalkulieren` for the position's calculation
// article (the one bound to the position, else adt_nartid) with its dimensions, parameters and
// quantity. The base price takes it when the price is not 0, the article prices by formula, the
// position is not fixed-price and lnopreis is off. When the calculation article's bill of
// material is one line of the master article, that line takes the position's texts, drawing,
// files, material, supplier, dimensions and weight and is written at once; the position itself
// is only changed in the buffer. Without a registered `kalkulieren` it throws
// articles::DienstFehlt before anything changes, unless `nurErgaenzend` is set.
void neukalk(db::DataSession& session, db::Cursor& positionen, int row, const NeukalkOptionen& optionen = {});

}  // namespace mivo::sales
