#include "sales/positions/PositionLoeschen.h"

#include <stdexcept>

namespace mivo::sales {

bool pos_loeschen(db::DataSession&, qint64, qint64, bool) { throw std::logic_error("not built yet"); }

}  // namespace mivo::sales
