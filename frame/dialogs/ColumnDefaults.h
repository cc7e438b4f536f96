#pragma once

#include "frame/dialogs/MessageService.h"

namespace mivo::frame {

// The layout "Standardwerte" restores: ordered by column number, every column visible, none
// sorted.
ColumnChoice defaultColumnChoice(const std::vector<ColumnInfo>& columns);

}  // namespace mivo::frame
