/*
 * Registers the `materf` form under its name, with materfOeffnen as its handler, and the command
 * `mankalk`, which passes straight on to the subsystem of that name.
 */
#include "app/MaterialForms.h"

#include "purchase/materials/forms/MaterfOeffnen.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/expr/Commands.h"

namespace mivo::app {

void registerMaterialForms() {
    // materf(naufid[, nergid[, nadtid]]): order, position or invoice mode; modeless.
    nav::registerEntryForm(QStringLiteral("materf"), purchase::materials::materfOeffnen);
}

void registerMaterialCommands(expr::CommandRegistry& registry) {
    registry.registerRoutine(QStringLiteral("mankalk"), [](const expr::CallContext&) {
        QVariantMap antwort;
        // The command's value is what runSubsystem returns; the answer map is discarded.
        return expr::Value(nav::runSubsystem(QStringLiteral("mankalk"), {}, antwort));
    });
}

}  // namespace mivo::app
