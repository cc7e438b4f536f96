#include "sales/positions/editor/PositionsSeiten.h"

#include <stdexcept>

// Placeholder until this step is built; replaced by its implementation.
namespace mivo::sales {

QStringList entfernteSeiten(const SeitenLage&) { throw std::logic_error("not built yet"); }

}  // namespace mivo::sales
