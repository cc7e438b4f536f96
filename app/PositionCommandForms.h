#pragma once

namespace mivo::app {

// The position commands of the sales document form, the master-order copy of a new order and
// the position copy routine for the editors and entry copies that call it.
void registerPositionCommandForms();

}  // namespace mivo::app
