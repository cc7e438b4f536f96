#include "output/viewer/PreviewActions.h"

namespace mivo::output {
namespace {
PreviewActions& actions() {
    static PreviewActions a;
    return a;
}
}  // namespace

void setPreviewActions(PreviewActions a) { actions() = std::move(a); }
const PreviewActions& previewActions() { return actions(); }

}  // namespace mivo::output
