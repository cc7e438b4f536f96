#pragma once

namespace mivo::output {

// Fills the hooks the headless output serves: the report being printed, for the error
// handler's development details.
void registerOutputServices();

}  // namespace mivo::output
