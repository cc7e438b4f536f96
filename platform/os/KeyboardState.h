#pragma once

#include <optional>

namespace mivo::os {

// Lock-key states where the platform tells them; nullopt where it does not (the status line
// then hides the field).
struct KeyboardState {
    std::optional<bool> numLock;
    std::optional<bool> capsLock;
    std::optional<bool> overwrite;  // insert mode off
};
KeyboardState keyboardState();

}  // namespace mivo::os
