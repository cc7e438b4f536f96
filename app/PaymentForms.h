#pragma once

namespace mivo::app {

// The payment form `zahlungen` in the navigator's form registry.
void registerPaymentForms();

}  // namespace mivo::app
