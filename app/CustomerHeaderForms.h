#pragma once

namespace mivo::app {

// The customer part of the sales document form: its customer values, the important notes
// window, the address pickers, and the folder picker and address form for a new customer.
void registerCustomerHeaderForms();

}  // namespace mivo::app
