#include "app/ArticleForms.h"

#include "app/EntryFormSetup.h"
#include "articles/forms/Artgrp.h"
#include "articles/forms/Mengeneinheit.h"
#include "articles/forms/Preisgrp.h"
#include "ui/main/services/StartForm.h"

#include <memory>

namespace mivo::app {

namespace {

// Registers a catalogue form taking (id, folder) as the navigator's form opener passes them.
template <class Form>
void registerCatalogueForm(const QString& name) {
    nav::registerEntryForm(name, [name](const nav::EntryFormCall& call) {
        const ui::FormSetup setup = entryFormSetup(name, Form::kTyp);
        auto form = std::make_unique<Form>(setup, call.args.value(0).toLongLong(), call.args.value(1).toLongLong());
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

}  // namespace

void registerArticleForms() {
    registerCatalogueForm<articles::Preisgrp>(QStringLiteral("preisgrp"));            // preisgrp(nid, nkat)
    registerCatalogueForm<articles::Mengeneinheit>(QStringLiteral("mengeneinheit"));  // mengeneinheit(id, nkat)
    registerCatalogueForm<articles::Artgrp>(QStringLiteral("artgrp"));                // artgrp(nid, nkat)
}

}  // namespace mivo::app
