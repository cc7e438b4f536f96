#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace mivo::sales::followup {

// A schema constant as a field name, and double-quoted for SQL text.
inline QString n(const char* name) { return QString::fromUtf8(name); }
inline QString q(const char* name) { return db::Database::quote(QString::fromUtf8(name)); }

}  // namespace mivo::sales::followup
