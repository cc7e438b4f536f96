/*
 * Holds the one process-wide hand-over object and declares its `uebergeben` slot to the hooks
 * under the name `office::aufgabenUebergabe`.
 */
#include "office/AufgabenUebergabe.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::office {

AufgabenUebergabe& aufgabenUebergabe() {
    static AufgabenUebergabe dienste;
    return dienste;
}

namespace {
const hooks::Declaration kHooks("office::aufgabenUebergabe", hooks::HookList{MIVO_HOOK(aufgabenUebergabe(), uebergeben)});
}  // namespace

}  // namespace mivo::office
