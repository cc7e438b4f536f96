#include "sales/documents/editor/BelegOk.h"

namespace mivo::sales {

bool belegOk(SalesDocument&, const OkUmgebung&) { return false; }

}  // namespace mivo::sales
