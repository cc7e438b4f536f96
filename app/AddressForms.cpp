#include "app/AddressForms.h"

#include "app/EntryFormSetup.h"
#include "masters/FehlendeAnschriften.h"
#include "masters/forms/AnredeForm.h"
#include "masters/forms/KreditlimitFenster.h"
#include "masters/forms/StatiForm.h"
#include "schema/PostalBlockFill.h"
#include "ui/main/services/StartForm.h"

#include <memory>

namespace mivo::app {

namespace {

// Shows an opened form: modal when the caller waits for it, else as a window of its own.
template <class Form>
bool zeigen(std::unique_ptr<Form> form, bool modal) {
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

}  // namespace

void registerAddressForms() {
    // anrede(nid, nkat)
    nav::registerEntryForm(QStringLiteral("anrede"), [](const nav::EntryFormCall& call) {
        const ui::FormSetup setup = entryFormSetup(QStringLiteral("anrede"), masters::AnredeForm::kTyp);
        return zeigen(std::make_unique<masters::AnredeForm>(setup, call.args.value(0).toLongLong(),
                                                            call.args.value(1).toLongLong()),
                      call.modal);
    });
    // stati(): always modal
    nav::registerEntryForm(QStringLiteral("stati"), [](const nav::EntryFormCall&) {
        const ui::FormSetup setup = entryFormSetup(QStringLiteral("stati"), 0);
        return zeigen(std::make_unique<masters::StatiForm>(setup), true);
    });
    // The update's offer to build missing postal blocks.
    schema::setPostalBlockFill([](db::Database& db) { masters::fehlendeAnschriftenErgaenzen(db); });
    // The credit-limit check's busy pointer and window `limit`.
    static masters::WidgetLimitWindow limitWindow;
    masters::setLimitWindow(&limitWindow);
}

}  // namespace mivo::app
