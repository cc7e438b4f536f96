#include "app/PositionForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "sales/positions/editor/PositionArgumente.h"
#include "sales/positions/forms/PositionForm.h"

namespace mivo::app {

void registerPositionForms() {
    nav::registerEntryForm(QStringLiteral("position"), [](const nav::EntryFormCall& call) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        const std::optional<sales::PositionAufruf> aufruf = sales::positionAufruf(call.args);
        if (!aufruf)
            return false;  // told by the argument check; nothing opened
        const QString name = QStringLiteral("position");
        auto form = std::make_unique<sales::forms::PositionForm>(entryFormSetup(name, sales::forms::PositionForm::kTyp), *tenant,
                                                                 *aufruf);
        // Done without a window: a labour-leasing document's positions went to `pos_reg`, which
        // the opening called; an unattended call was saved by the opening.
        if (form->oeffnung() == sales::PositionOeffnung::Leiharbeit || form->oeffnung() == sales::PositionOeffnung::Erledigt)
            return true;
        return showEntryForm(std::move(form), call.modal);
    });
}

}  // namespace mivo::app
