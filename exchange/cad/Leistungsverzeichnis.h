#pragma once

#include "platform/report/Rows.h"

#include <QString>

namespace mivo::db {
class Database;
}
namespace mivo::output {
struct PrintContext;
}

namespace mivo::exchange::cad {

// The tender bill of quantities of a sales document as the layout "gaeblv" prints it: the
// tender header on every row, then each position group (with its enclosing groups first) and
// its positions with ordinal number, short and long text, quantity and unit.
report::Rows leistungsverzeichnis(db::Database& db, qint64 aufid);

// The tender print `gaeblv`: mode 1 prints after the print dialog, mode 2 writes a PDF into
// `datei` (shown when `zeigen`). The key is the document's id, alone or as the last number of a
// condition. False when nothing was made.
bool gaeblv(output::PrintContext& context, db::Database& db, const QString& schluessel, int modus, const QString& datei, bool zeigen);

}  // namespace mivo::exchange::cad
