#pragma once

#include "navigator/lists/DetailBlocks.h"

namespace mivo::navigator::lists {

// The pages of a project (777, 778, 779, -777): its description, the offers and invoices that
// carry its link, its notes and today's bookings on it and its documents.
DetailBlock projectPagesBlock();

}  // namespace mivo::navigator::lists
