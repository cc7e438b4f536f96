#pragma once

namespace mivo::app {

// The demo tenant's sample firm: the own address with its postal block, phone, fax, mail,
// VAT id and bank, which the letterheads print.
void registerDemoTenant();

}  // namespace mivo::app
