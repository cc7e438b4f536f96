#pragma once

namespace mivo::app {

// The project manner's forms `azist2`, `istzeit3`, `istzeit5`, the hour grid `zeiterfassung`,
// and the company instructions `anordnungen`, `anord2`, `anord3` with the navigator's window
// for due instructions.
void registerProjectTimeForms();

}  // namespace mivo::app
