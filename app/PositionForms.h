#pragma once

namespace mivo::app {

// The position editor `position` in the navigator's form registry.
void registerPositionForms();

}  // namespace mivo::app
