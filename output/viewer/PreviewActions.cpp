#include "output/viewer/PreviewActions.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::output {
namespace {
PreviewActions& actions() {
    static PreviewActions a;
    return a;
}
}  // namespace

void setPreviewActions(PreviewActions a) { actions() = std::move(a); }
const PreviewActions& previewActions() { return actions(); }

namespace {
const hooks::Declaration kHooks("output::previewActions",
                                {MIVO_HOOK(previewActions(), render), MIVO_HOOK(previewActions(), print),
                                 MIVO_HOOK(previewActions(), prgReport), MIVO_HOOK(previewActions(), gaeblv),
                                 MIVO_HOOK(previewActions(), email1), MIVO_HOOK(previewActions(), saveFile)});
}  // namespace

}  // namespace mivo::output
