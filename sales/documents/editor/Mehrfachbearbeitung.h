#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QtGlobal>

#include <optional>

namespace mivo::sales {

class SalesDocument;

// `mehrfachbea`: what is given goes into every position selected in the tree; what is left
// empty stays as each position has it.
struct MehrfachWerte {
    std::optional<QDate> liefertermin;    // adt_dldate
    std::optional<bool> fest;             // adt_lfix
    std::optional<db::Decimal> rabatt;    // adt_nrab, in per cent
    std::optional<qint64> gruppe;         // adt_npogid, 0 = no group
};

// Into the selected positions of the document (group lines are passed over), in one commit.
// False with the German reason when nothing was selected, the discount is outside 0 to 100, the
// group is not one of the document's or the commit failed; nothing is written then.
bool mehrfachBearbeiten(SalesDocument& doc, const MehrfachWerte& werte);

}  // namespace mivo::sales
