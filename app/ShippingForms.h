#pragma once

namespace mivo::app {

// The shipping-method and delivery-terms masters (type codes 97 and 96) and the transport
// dialog of the sales document form.
void registerShippingForms();

}  // namespace mivo::app
