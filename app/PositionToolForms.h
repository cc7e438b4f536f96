#pragma once

namespace mivo::app {

// The position tools beside the document's tree (booked times, template positions) and the
// position deletion as the navigator's whole-document hook.
void registerPositionToolForms();

}  // namespace mivo::app
