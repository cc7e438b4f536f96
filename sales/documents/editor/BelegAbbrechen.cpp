#include "sales/documents/editor/BelegAbbrechen.h"

namespace mivo::sales {

bool nachAbbrechen(SalesDocument&) { return true; }

}  // namespace mivo::sales
