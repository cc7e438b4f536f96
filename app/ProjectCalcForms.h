#pragma once

namespace mivo::app {

// The project position editor `positionk` (nid, naufid, ncopy, nrev): one calculation of a
// project; with ncopy it copies that calculation without a window.
void registerProjectCalcForms();

}  // namespace mivo::app
