#include "sales/positions/editor/ArtikelUebernahme.h"

#include <stdexcept>

// Placeholder until this step is built; replaced by its implementation.
namespace mivo::sales {

bool artNeu(PositionEdit&, qint64, const Decimal&) { throw std::logic_error("not built yet"); }

}  // namespace mivo::sales
