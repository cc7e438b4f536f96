#pragma once

#include "sales/documents/editor/SalesDocument.h"

namespace mivo::sales {

// What "Abbrechen" does after the standard cancel closed the form (its buffers reverted): the
// saved new document removed with its dependants on request ("VorgangAbbruchDelete"), the
// delivered state rechecked when changed. True when the form may close.
bool nachAbbrechen(SalesDocument& doc);

}  // namespace mivo::sales
