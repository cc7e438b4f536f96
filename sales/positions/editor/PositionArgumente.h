#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <QVariantList>

#include <optional>

namespace mivo::sales {

// The call `position(nid, naufid, ncopy, npogid, nadtid2, nartid, nmenge, cNewNumber, lclose,
// limport, lneuKalk)` as the form registry hands its positional arguments over. A missing,
// empty, null, zero or logical false numeric argument counts as its default; a logical true in
// fourth place asks for a complaint position. Numbers may be written the German way ("2,5").
// A quantity or id that is no number is refused with a message: nothing opens, nothing is
// written.
std::optional<PositionAufruf> positionAufruf(const QVariantList& args);

// One whole-number argument (an id) of a positional list: a missing, empty, null, zero or
// logical false one leaves `ziel` as it is; one that is no whole number is refused with a
// message (false).
bool ganzzahlArgument(const QVariantList& args, int i, qint64& ziel);

// The first four arguments again, as the labour-hours editor `pos_reg` takes them.
QVariantList leiharbeitArgumente(const PositionAufruf& aufruf);

}  // namespace mivo::sales
