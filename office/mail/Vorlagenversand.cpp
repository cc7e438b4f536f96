#include "office/mail/Vorlagenversand.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::office::mail {

namespace {
const hooks::Declaration kDeclaration("office::mail::vorlagenversand", {MIVO_HOOK(vorlagenversand(), senden)});
}  // namespace

Vorlagenversand& vorlagenversand() {
    static Vorlagenversand v;
    return v;
}

}  // namespace mivo::office::mail
