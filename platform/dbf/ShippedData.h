#pragma once

#include <QString>

namespace mivo::dbf {

// The folder of the tables delivered with the program ("sonstige tabellen" beside it), which
// the program only reads; an installation that keeps them elsewhere names that folder in
// MIVO_SHIPPED_DATA_DIR.
QString shippedDataFolder();
// A file of that folder.
QString shippedFile(const QString& name);

}  // namespace mivo::dbf
