#pragma once

#include <QString>

class QWidget;

namespace mivo::db {
class Database;
}

namespace mivo::app {

// Gives the lookup boxes of ui/base the navigator registry of the running edition, the
// navigator as picker over the frame window, and the navigator's form opener.
void registerLookupServices(db::Database& db, const QString& registryFile, QWidget* frame);

}  // namespace mivo::app
