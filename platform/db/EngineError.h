#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"

#include <QString>

namespace mivo::db {

// The DbError of a statement the engine refused: its kind from the engine's code
// (classifyError) and the engine's text, but for a lock (a wait for another workstation given
// up, a deadlock) the German message the record locks promise: the engine's words are none a
// user could act on.
DbError engineError(Engine engine, const QString& nativeCode, const QString& text, const QString& statement);

}  // namespace mivo::db
