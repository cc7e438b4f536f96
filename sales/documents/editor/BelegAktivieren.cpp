#include "sales/documents/editor/BelegAktivieren.h"

namespace mivo::sales {

BelegAktivierung belegAktivieren(SalesDocument&) { return {}; }

}  // namespace mivo::sales
