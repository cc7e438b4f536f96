#include "app/AbschlagPanels.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/panels/Einbehalt.h"
#include "sales/panels/forms/BuergschaftForm.h"
#include "sales/panels/forms/BuergschaftenPanel.h"
#include "sales/panels/forms/EinbehaltForm.h"
#include "sales/positions/editor/PositionArgumente.h"

namespace mivo::app {

namespace {
using sales::forms::EinbehaltForm;

// The form modal; true when it stored the retention.
bool einbehaltZeigen(std::unique_ptr<EinbehaltForm> form) {
    if (!form->geoeffnet())
        return false;
    form->exec();
    return form->lsaved;
}
}  // namespace

void registerAbschlagPanels() {
    sales::forms::buergschaftenRegistrieren();
    // From the conditions page: in the document's own positions buffer.
    sales::forms::setEinbehaltFormular([](sales::SalesDocument& doc, qint64 adtid, qint64 aufid) {
        return einbehaltZeigen(std::make_unique<EinbehaltForm>(entryFormSetup(QStringLiteral("einbehalt"), EinbehaltForm::kTyp),
                                                               std::make_unique<sales::panels::Einbehalt>(doc.database(), doc.session()),
                                                               adtid, aufid));
    });
    // einbehalt(position id, document id) from elsewhere: a session of its own.
    nav::registerEntryForm(QStringLiteral("einbehalt"), [](const nav::EntryFormCall& call) {
        qint64 adtid = 0, aufid = 0;
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant || !sales::ganzzahlArgument(call.args, 0, adtid) || !sales::ganzzahlArgument(call.args, 1, aufid))
            return false;
        return einbehaltZeigen(std::make_unique<EinbehaltForm>(entryFormSetup(QStringLiteral("einbehalt"), EinbehaltForm::kTyp),
                                                               std::make_unique<sales::panels::Einbehalt>(*tenant), adtid, aufid));
    });
    // bürgschaft(id, 0, document, kind)
    nav::registerEntryForm(QStringLiteral("bürgschaft"), [](const nav::EntryFormCall& call) {
        const std::optional<sales::panels::BuergschaftAufruf> aufruf = sales::panels::buergschaftAufruf(call.args);
        db::Database* tenant = frame::appContext().tenant.database;
        if (!aufruf || !tenant)
            return false;
        const QString name = QStringLiteral("bürgschaft");
        return showEntryForm(std::make_unique<sales::forms::BuergschaftForm>(
                                 entryFormSetup(name, sales::forms::BuergschaftForm::kTyp), *tenant, *aufruf),
                             call.modal);
    });
}

}  // namespace mivo::app
