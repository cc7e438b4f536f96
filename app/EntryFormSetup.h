#pragma once

#include "ui/base/StandardForm.h"
#include "navigator/services/StartForm.h"

#include <memory>

namespace mivo::app {

// The set-up of an entry form opened in the running program: the process's record locks and
// the lock dialog, so that every form registered here locks what it edits.
ui::FormSetup entryFormSetup(const QString& formName, int typeCode);
// The same for a list dialog, which edits no record: nothing is locked.
ui::FormSetup listDialogSetup(const QString& formName, int typeCode);

// Shows a form that opened: modal when the caller waits for it, else as a window of its own
// that deletes itself on close. False when it did not open.
template <class Form>
bool showEntryForm(std::unique_ptr<Form> form, bool modal) {
    if (!form->geoeffnet())
        return false;
    if (modal) {
        form->exec();
        return true;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form.release()->show();
    return true;
}

// Registers a catalogue form taking (id, folder) as the navigator's form opener passes them.
template <class Form>
void registerCatalogueForm(const QString& name) {
    nav::registerEntryForm(name, [name](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<Form>(entryFormSetup(name, Form::kTyp), call.args.value(0).toLongLong(),
                                                    call.args.value(1).toLongLong()),
                             call.modal);
    });
}

}  // namespace mivo::app
