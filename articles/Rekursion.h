#pragma once

#include "platform/db/Decimal.h"

#include <QtGlobal>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// The explosion of an article's bill of material (`rekursion`): at level 0 it makes the
// session's cursors `curStckl` and `curSollzeit` and fills them with every line and set time
// over all levels. Registered by the bill-of-material subsystem.
using RekursionFn = std::function<void(db::DataSession& session, int level, qint64 nartid, const db::Decimal& nmenge)>;
void setRekursion(RekursionFn fn);
bool rekursionVerfuegbar();

// Runs the registered explosion. Without one: "rekursion nicht verfügbar", false, nothing made.
bool rekursion(db::DataSession& session, int level, qint64 nartid, const db::Decimal& nmenge);

}  // namespace mivo::articles
