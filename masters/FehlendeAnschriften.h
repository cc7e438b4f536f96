#pragma once

#include "platform/db/Database.h"

namespace mivo::masters {

// The update's offer to build the missing standard postal blocks: asks "Möchten Sie die
// Anschriften aktualisieren" and, on Yes, gives every live address without a live block of
// kind 0 one, built by the postal block with the global settings, marked for mail-merge
// letters. Runs inside the caller's transaction; returns the number of blocks written.
int fehlendeAnschriftenErgaenzen(db::Database& db);

}  // namespace mivo::masters
