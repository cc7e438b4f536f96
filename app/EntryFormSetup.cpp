/*
 * Builds form set-ups in two steps: the full one with locks, and the list variant that clears both
 * lock pointers again.
 */
#include "app/EntryFormSetup.h"

#include "frame/forms/SperreDialog.h"
#include "frame/locks/RecordLocks.h"

namespace mivo::app {

ui::FormSetup entryFormSetup(const QString& formName, int typeCode) {
    // Static because the set-up keeps only its address, which must outlive this call.
    static frame::WidgetSperreRunner lockDialog;
    ui::FormSetup setup;
    setup.formName = formName;
    setup.typeCode = typeCode;
    setup.locks = frame::processRecordLocks();
    setup.lockDialog = &lockDialog;
    return setup;
}

ui::FormSetup listDialogSetup(const QString& formName, int typeCode) {
    ui::FormSetup setup = entryFormSetup(formName, typeCode);
    setup.locks = nullptr;
    setup.lockDialog = nullptr;
    return setup;
}

}  // namespace mivo::app
