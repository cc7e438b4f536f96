#include "app/Email3Forms.h"

#include "app/EntryFormSetup.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/Email3Form.h"

namespace mivo::app {

void registerEmail3Forms() {
    // email3 with the recipient rows (one map per row) as its one argument; a window of its own.
    nav::registerEntryForm(QStringLiteral("email3"), [](const nav::EntryFormCall& call) {
        QList<QVariantMap> zeilen;
        for (const QVariant& z : call.args.value(0).toList())
            zeilen << z.toMap();
        auto form = std::make_unique<office::forms::Email3Form>(listDialogSetup(QStringLiteral("email3"), 0), std::move(zeilen));
        office::forms::Email3Form* f = form.get();
        const bool offen = showEntryForm(std::move(form), false);
        // The rows without a usable address, once the editor stands.
        if (offen)
            frame::fehlermeldungen(f->session(), {}, f);
        return offen;
    });
}

}  // namespace mivo::app
