#include "app/QuickEntryForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/editor/PositionArgumente.h"
#include "sales/positions/forms/SchnellerfassungForm.h"

#include <optional>

namespace mivo::app {

namespace {

// Nothing when the form did not open (it has told why); else, modal over the caller, whether
// OK stored the positions, and shown beside it true.
std::optional<bool> schnellerfassungZeigen(db::Database& database, qint64 naufid, qint64 npogid, bool modal) {
    const QString name = QStringLiteral("position_schnell");
    auto form = std::make_unique<sales::forms::SchnellerfassungForm>(
        entryFormSetup(name, sales::forms::SchnellerfassungForm::kTyp), database, naufid, npogid);
    if (!form->geoeffnet())
        return std::nullopt;
    if (!modal) {
        if (!showEntryForm(std::move(form), false))
            return std::nullopt;
        return true;
    }
    form->exec();
    return form->lsaved;
}

}  // namespace

void registerQuickEntryForms() {
    // position_schnell(naufid, nPogid); an empty argument counts as 0.
    nav::registerEntryForm(QStringLiteral("position_schnell"), [](const nav::EntryFormCall& call) {
        qint64 naufid = 0, npogid = 0;
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant || !sales::ganzzahlArgument(call.args, 0, naufid) || !sales::ganzzahlArgument(call.args, 1, npogid))
            return false;
        return schnellerfassungZeigen(*tenant, naufid, npogid, call.modal).has_value();
    });
    sales::BelegformDienste dienste = sales::belegformDienste();
    dienste.positionSchnell = [](sales::SalesDocument& beleg, qint64 pogid) {
        return schnellerfassungZeigen(beleg.database(), beleg.aufnid, pogid, true).value_or(false);
    };
    sales::setBelegformDienste(std::move(dienste));
}

}  // namespace mivo::app
