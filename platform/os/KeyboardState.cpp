#include "platform/os/KeyboardState.h"

#include <QtGlobal>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace mivo::os {

KeyboardState keyboardState() {
    KeyboardState s;
#ifdef Q_OS_WIN
    s.numLock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    s.capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    s.overwrite = (GetKeyState(VK_INSERT) & 1) != 0;
#endif
    return s;
}

}  // namespace mivo::os
