#pragma once

namespace mivo::app {

// The project editor `projekt(nid, nkat, nart, nadrid, nanfid, entry_id)`, the target-time view
// `stdprojekt(nid)` of the planning board, and the navigator as the customer picker of a new
// project.
void registerProjectForms();

}  // namespace mivo::app
