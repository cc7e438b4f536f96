#pragma once

#include "platform/db/Database.h"

#include <functional>

namespace mivo::schema {

// Builds the missing standard postal blocks (anschrift of kind 0) inside the update's step,
// after asking the user. The address subsystem sets it; the update only decides when it is
// due. Without it the update writes no blocks.
using PostalBlockFill = std::function<void(db::Database&)>;

void setPostalBlockFill(PostalBlockFill fill);
const PostalBlockFill& postalBlockFill();

}  // namespace mivo::schema
