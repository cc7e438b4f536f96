#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// `pos_kopieren(new position, source position, copy calculation, false, number given)`: the
// source position's fields (its group link included; id, document and number of the new row
// kept) and dependent rows (side row, bill of material, work steps, and the calculation when
// asked) into the new position, which the caller has appended to the session with its number.
// Works in the caller's session: the caller's save stores the copy. False with the German
// reason shown when the source is missing.
bool pos_kopieren(db::DataSession& session, qint64 neuePosition, qint64 quellPosition, bool mitKalkulation,
                  bool nummerVorgegeben);

}  // namespace mivo::sales
