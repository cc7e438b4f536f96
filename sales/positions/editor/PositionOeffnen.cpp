#include "sales/positions/editor/PositionOeffnen.h"

#include <stdexcept>

// Placeholder until this step is built; replaced by its implementation.
namespace mivo::sales {

PositionOeffnung positionOeffnen(PositionEdit&, const PositionAufruf&, const PositionSperre&) { throw std::logic_error("not built yet"); }

}  // namespace mivo::sales
