#include "sales/positions/editor/Mengenaenderung.h"

#include <stdexcept>

// Placeholder until this step is built; replaced by its implementation.
namespace mivo::sales {

Decimal mengeinproduktion(PositionEdit&) { throw std::logic_error("not built yet"); }

}  // namespace mivo::sales
