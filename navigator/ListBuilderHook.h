#pragma once

#include "navigator/services/NodeSelection.h"

#include <functional>

namespace mivo::navigator {

class MainForm;

// The list builder behind a node click (the list window's list area), registered by app/.
// Without one the list area stays empty.
using ListBuilder = std::function<void(MainForm& form, const NodeSelection& selection)>;
void setListBuilder(ListBuilder builder);
const ListBuilder& listBuilder();

}  // namespace mivo::navigator
