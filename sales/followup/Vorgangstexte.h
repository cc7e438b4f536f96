#pragma once

#include <QHash>
#include <QString>

namespace mivo::sales::followup {

// The text of each document kind as the navigator registry names it (menu/menubaum.csv of the
// definitions folder), by kind; the first row of a kind counts. Read anew on every call.
QHash<int, QString> vorgangstexte();

}  // namespace mivo::sales::followup
