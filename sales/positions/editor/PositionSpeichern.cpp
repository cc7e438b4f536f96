#include "sales/positions/editor/PositionSpeichern.h"

#include <stdexcept>

// Placeholder until this step is built; replaced by its implementation.
namespace mivo::sales {

bool positionSpeichern(PositionEdit&) { throw std::logic_error("not built yet"); }
bool positionOk(PositionEdit&) { throw std::logic_error("not built yet"); }
void zusatzspeichern(PositionEdit&) { throw std::logic_error("not built yet"); }

}  // namespace mivo::sales
