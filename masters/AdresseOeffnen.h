#pragma once

#include "masters/AdresseFormStand.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::masters {

// The address form's opening without widgets: opens the form's aliases in its session, loads
// or appends the address with its defaults and side rows (buffered, nothing committed that a
// Cancel would leave behind) and fills the state. False: the address was not found (the
// message was shown).
bool adresseOeffnen(db::DataSession& session, const AdresseAufruf& aufruf, AdresseFormStand& stand);

}  // namespace mivo::masters
