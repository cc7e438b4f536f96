#pragma once

#include <functional>

namespace mivo::navigator::entries {

// Told before each entry of a run over the ticked entries (0-based index, count); false stops
// the run there: the entries done stay done and nothing of the next one is written.
using EntryProgress = std::function<bool(int done, int total)>;

inline bool goOn(const EntryProgress& progress, int done, int total) { return !progress || progress(done, total); }

}  // namespace mivo::navigator::entries
