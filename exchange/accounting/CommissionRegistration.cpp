#include "exchange/accounting/Registration.h"

namespace mivo::exchange::accounting {

// The hooks of the commission statement.
void registerCommissionServices() {}

}  // namespace mivo::exchange::accounting
