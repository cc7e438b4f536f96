#pragma once

#include <cstddef>

namespace mivo::os {

// Asks the system to back a large buffer, reserved and not yet written, with huge memory pages
// where it offers them (Linux: transparent huge pages on request). Writing tens of megabytes
// into fresh memory otherwise costs one page fault every 4 KB, which for a reader's result
// takes longer than reading the file. Only the whole pages inside the buffer are asked for;
// where the system has no such pages nothing changes.
void grosseSeitenErbitten(void* anfang, std::size_t bytes);

}  // namespace mivo::os
