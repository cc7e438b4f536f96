#include "app/MaterialForms.h"

#include "articles/materials/forms/MaterfForm.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/expr/Commands.h"

namespace mivo::app {

void registerMaterialForms() {
    // materf(naufid[, nergid[, nadtid]]): order, position or invoice mode; modeless.
    nav::registerEntryForm(QStringLiteral("materf"), [](const nav::EntryFormCall& call) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db)
            return false;
        auto* form = new articles::materials::MaterfForm(*db, call.args.value(0).toLongLong(), call.args.value(1).toLongLong(),
                                                         call.args.value(2).toLongLong());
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
    });
}

void registerMaterialCommands(expr::CommandRegistry& registry) {
    registry.registerRoutine(QStringLiteral("mankalk"), [](const expr::CallContext&) {
        QVariantMap antwort;
        return expr::Value(nav::runSubsystem(QStringLiteral("mankalk"), {}, antwort));
    });
}

}  // namespace mivo::app
