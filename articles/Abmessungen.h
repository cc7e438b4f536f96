#pragma once

#include "articles/MaterialForm.h"
#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// The dimension texts of the current purchase position (cursor "bestelldetails" of the
// session): `bdt_cabmess` when it is empty (cut at 30 characters), the block `bdt_mtext2`
// every time and, with a material form, the position text `bdt_mpos` when it is empty. A
// given dimension text is used as the dimension piece and leaves `bdt_cabmess` as it is.
// Commits the position unless lnosave. The supplier's article number takes no part in the texts.
// Without `formen` the program's catalogue is read, and only for a position with a material form.
void abmessungen(db::DataSession& session, const QString& cartnr = {}, const QString& cabmess = {},
                 bool lnosave = false, const MaterialFormKatalog* formen = nullptr);

// The one-line dimension text of the values (diameters first), trimmed; writes nothing.
QString abmessungen2(const db::Decimal& breite, const db::Decimal& laenge, const db::Decimal& staerke,
                     const db::Decimal& aussen = {}, const db::Decimal& innen = {});

}  // namespace mivo::articles
