#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <optional>

namespace mivo::db {
class Cursor;
}

namespace mivo::masters::catalogues {

// A mapping's constant source: a number ("5", "-1.25"), a text in single or double quotes
// (without them), or .T. / .F. (any case). Anything else (a function call, a name) is none.
std::optional<db::Value> feldzuordnungKonstante(const QString& quelle);

// The value a mapping's source gives for the confirmed row: the column of that name, else the
// constant; nullopt when it is neither (the mapping is passed over).
std::optional<db::Value> feldzuordnungWert(const QString& quelle, const db::Cursor& zeile);

}  // namespace mivo::masters::catalogues
