#pragma once

namespace mivo::app {

// The dialogs of labour-leasing documents' rates and hour positions: `pos_aül` (a leased worker
// with rates and surcharges) and `pos_reg` (an hour position, opened by the position editor and
// the sales document form's position commands for documents marked labour leasing).
void registerLeasingRateForms();

}  // namespace mivo::app
