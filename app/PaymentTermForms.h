#pragma once

namespace mivo::app {

// The payment-terms master and the down-payment dialogs in the navigator's form registry.
void registerPaymentTermForms();

}  // namespace mivo::app
