#include "sales/positions/editor/Kalkulationsartikel.h"

#include <stdexcept>

// Placeholder until this step is built; replaced by its implementation.
namespace mivo::sales {

bool kalkulationZuruecksetzen(PositionEdit&) { throw std::logic_error("not built yet"); }

}  // namespace mivo::sales
