#include "app/BomForms.h"

#include "app/EntryFormSetup.h"
#include "articles/bom/forms/AnpassungForm.h"
#include "articles/bom/forms/Stugrp.h"
#include "frame/core/AppContext.h"

#include <QApplication>

namespace mivo::app {

void registerBomForms() {
    registerCatalogueForm<articles::bom::Stugrp>(QStringLiteral("stugrp"));  // stugrp(nid, nkat)
    // anpassung(owner id[, the page's session as a pointer]), modal: the purchase prices of the
    // owner's lines; the page recalculates on return.
    nav::registerEntryForm(QStringLiteral("anpassung"), [](const nav::EntryFormCall& call) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db)
            return false;
        auto* seite = static_cast<db::DataSession*>(call.args.value(1).value<void*>());
        articles::bom::AnpassungForm form(*db, call.args.value(0).toLongLong(), seite, QApplication::activeWindow());
        if (!form.geoeffnet())
            return false;
        form.exec();
        return true;
    });
}

}  // namespace mivo::app
