#pragma once

namespace mivo::app {

// The position-group dialog `posgrp` in the navigator's form registry.
void registerPositionGroupForms();

}  // namespace mivo::app
