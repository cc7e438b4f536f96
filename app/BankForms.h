#pragma once

namespace mivo::app {

// Ledger accounts `konten`, the cash book `kassenbuch` (both by the navigator with id and
// folder), a payment's deductions `abzuege` and the statement import `kauszug` ("MT940").
void registerBankForms();

}  // namespace mivo::app
