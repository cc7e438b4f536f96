#include "app/PurchaseCommandForms.h"

#include "purchase/commands/forms/Registration.h"

namespace mivo::app {

void registerPurchaseCommandForms() { purchase::commands::forms::registerPurchaseCommandForms(); }

}  // namespace mivo::app
