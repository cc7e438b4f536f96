/*
 * Binds the name `mahnung` to the dunning routine in the print module's command registry.
 */
#include "app/DunningCommands.h"

#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "sales/receivables/Mahnbefehl.h"

namespace mivo::app {

void registerDunningCommands() {
    sales::print::druckbefehle().registerRoutine(QStringLiteral("mahnung"), sales::mahnung::mahnbefehl);
}

}  // namespace mivo::app
