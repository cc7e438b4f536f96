#pragma once

#include "office/projects/Projekt.h"

#if __has_include("office/projects/ProjektSpeichern.h")
#include "office/projects/ProjektSpeichern.h"
#endif

namespace mivo::office::forms {

// The form's save (`speichern`) as the project pages call it before they make something.
inline bool projektSichern(projekte::Projekt& projekt) {
#if __has_include("office/projects/ProjektSpeichern.h")
    return projekte::projektSpeichern(projekt);
#else
    (void)projekt;
    return true;
#endif
}

}  // namespace mivo::office::forms
