#pragma once

#include "platform/db/Database.h"

#include <functional>

namespace mivo::schema {

// Works out the material text of every sales position once, inside the update's step that
// introduces the hand-set flag. The order bill-of-material outputs set it; without it the
// update leaves the texts as they are.
using PositionMaterialFill = std::function<void(db::Database&)>;

void setPositionMaterialFill(PositionMaterialFill fill);
const PositionMaterialFill& positionMaterialFill();

}  // namespace mivo::schema
