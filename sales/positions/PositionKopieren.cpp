#include "sales/positions/PositionKopieren.h"

#include <stdexcept>

namespace mivo::sales {

bool pos_kopieren(db::DataSession&, qint64, qint64, bool, bool) { throw std::logic_error("not built yet"); }

}  // namespace mivo::sales
