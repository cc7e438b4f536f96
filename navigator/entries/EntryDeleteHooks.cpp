/*
 * Keeps one process-wide slot for each routine that deleting and restoring entries borrow from
 * other subsystems. A register call overwrites its slot, the matching getter hands out the slot
 * itself, and a declaration reports by name which slots are filled.
 */
#include "navigator/entries/EntryDeleteHooks.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::navigator {

namespace {
// Function-local static: built on first call, so registering during another file's static
// initialisation still finds a constructed slot.
PositionDelete& positionDeleteSlot() {
    static PositionDelete routine;
    return routine;
}
DocumentRecheck& documentRecheckSlot() {
    static DocumentRecheck routine;
    return routine;
}
AbsenceTaskLookup& absenceSlot() {
    static AbsenceTaskLookup routine;
    return routine;
}
TaskServerDelete& taskServerSlot() {
    static TaskServerDelete routine;
    return routine;
}
}  // namespace

void registerAbsenceTaskLookup(AbsenceTaskLookup routine) { absenceSlot() = std::move(routine); }
void registerTaskServerDelete(TaskServerDelete routine) { taskServerSlot() = std::move(routine); }
// Returns a reference to the slot, so a later registration shows through it; test it before
// calling, as an empty std::function throws std::bad_function_call.
const AbsenceTaskLookup& absenceTaskLookup() { return absenceSlot(); }
const TaskServerDelete& taskServerDelete() { return taskServerSlot(); }
void registerPositionDelete(PositionDelete routine) { positionDeleteSlot() = std::move(routine); }
void registerDocumentRecheck(DocumentRecheck routine) { documentRecheckSlot() = std::move(routine); }
const PositionDelete& positionDelete() { return positionDeleteSlot(); }
const DocumentRecheck& documentRecheck() { return documentRecheckSlot(); }

namespace {
// Each lambda reads its slot when called, so routines registered after this object is built still
// count.
const hooks::Declaration kHooks("navigator", {{"absenceTaskLookup", [] { return static_cast<bool>(absenceTaskLookup()); }},
                                        {"taskServerDelete", [] { return static_cast<bool>(taskServerDelete()); }},
                                        {"positionDelete", [] { return static_cast<bool>(positionDelete()); }},
                                        {"documentRecheck", [] { return static_cast<bool>(documentRecheck()); }}});
}  // namespace

}  // namespace mivo::navigator
