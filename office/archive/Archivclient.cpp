#include "office/archive/Archivclient.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::office::archive {

namespace {
const hooks::Declaration kDeclaration("office::archive::archivdienste", {MIVO_HOOK(archivdienste(), client)});
}  // namespace

Archivdienste& archivdienste() {
    static Archivdienste d;
    return d;
}

}  // namespace mivo::office::archive
