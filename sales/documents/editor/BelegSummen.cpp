#include "sales/documents/editor/BelegSummen.h"

namespace mivo::sales {

BelegSummenAnzeige awert(SalesDocument&, bool) { return {}; }

Restwerte refreshzahlungen(SalesDocument&) { return {}; }

}  // namespace mivo::sales
