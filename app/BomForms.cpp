#include "app/BomForms.h"

#include "app/EntryFormSetup.h"
#include "articles/bom/forms/Stugrp.h"
#include "frame/dialogs/MessageService.h"

namespace mivo::app {

void registerBomForms() {
    registerCatalogueForm<articles::bom::Stugrp>(QStringLiteral("stugrp"));  // stugrp(nid, nkat)
    // anpassung(owner id): the price adjustment of a bill of material has no form yet; the
    // pages' "Editieren" is told so and recalculates as after any return.
    nav::registerEntryForm(QStringLiteral("anpassung"), [](const nav::EntryFormCall&) {
        frame::basemsgbox(QStringLiteral("Die Anpassung der Stücklistenpreise ist noch nicht verfügbar."),
                          frame::IconInformation, QStringLiteral("Editieren"));
        return false;
    });
}

}  // namespace mivo::app
