#pragma once

namespace mivo::app {

// The page containers of the position calculation form: the line editor `stueckliste2`.
void registerPositionskalkForms();

}  // namespace mivo::app
