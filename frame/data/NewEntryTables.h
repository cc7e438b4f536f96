#pragma once

#include <QString>

namespace mivo::frame {

// Whether a row appended to the table is a new entry of the main list. Journal lines,
// positions, notes, history and counters belong to an entry; they never are one.
bool countsAsNewEntry(const QString& table);

}  // namespace mivo::frame
