#pragma once

#include "navigator/lists/Markers.h"

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

class ResultSet;

// Reads what the marker columns of one list need: the production groups of the plant's
// display slots (planning), the milestone labels (guarantees), the caption of the cost-cover
// field and the colours of the markings when the list has a `farbe` column.
MarkerContext loadMarkerContext(db::Database& db, const ResultSet& rows, int typeCode, qint64 plantId,
                                const QHash<QString, QString>& settings);

}  // namespace mivo::navigator::lists
