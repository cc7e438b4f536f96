#include "ui/main/entries/EntryDeleteHooks.h"

namespace mivo::nav {

namespace {
PositionDelete& positionDeleteSlot() {
    static PositionDelete routine;
    return routine;
}
DocumentRecheck& documentRecheckSlot() {
    static DocumentRecheck routine;
    return routine;
}
}  // namespace

void registerPositionDelete(PositionDelete routine) { positionDeleteSlot() = std::move(routine); }
void registerDocumentRecheck(DocumentRecheck routine) { documentRecheckSlot() = std::move(routine); }
const PositionDelete& positionDelete() { return positionDeleteSlot(); }
const DocumentRecheck& documentRecheck() { return documentRecheckSlot(); }

}  // namespace mivo::nav
