#include "app/ArticleForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/Preisgrp.h"
#include "ui/main/services/StartForm.h"

#include <memory>

namespace mivo::app {

void registerArticleForms() {
    // preisgrp(nid, nkat)
    nav::registerEntryForm(QStringLiteral("preisgrp"), [](const nav::EntryFormCall& call) {
        const ui::FormSetup setup = entryFormSetup(QStringLiteral("preisgrp"), articles::Preisgrp::kTyp);
        auto form = std::make_unique<articles::Preisgrp>(setup, call.args.value(0).toLongLong(),
                                                         call.args.value(1).toLongLong());
        if (!form->geoeffnet())
            return false;
        if (call.modal) {
            form->exec();
            return true;
        }
        form->setAttribute(Qt::WA_DeleteOnClose);
        form.release()->show();
        return true;
    });
}

}  // namespace mivo::app
