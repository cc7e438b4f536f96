/*
 * Turns an entry call into an open window: the ids in its arguments go to a heap-allocated form,
 * which Qt deletes on close once it has opened successfully.
 */
#include "purchase/materials/forms/MaterfOeffnen.h"

#include "purchase/materials/forms/MaterfForm.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"

namespace mivo::purchase::materials {

bool materfOeffnen(const nav::EntryFormCall& call) {
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return false;
    // Arguments left out arrive as 0.
    auto* form = new MaterfForm(*db, call.args.value(0).toLongLong(), call.args.value(1).toLongLong(), call.args.value(2).toLongLong());
    if (!form->geoeffnet()) {
        delete form;
        return false;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (call.modal)
        form->exec();
    else
        form->show();
    return true;
}

}  // namespace mivo::purchase::materials
