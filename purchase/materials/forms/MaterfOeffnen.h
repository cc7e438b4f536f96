#pragma once

namespace mivo::nav {
struct EntryFormCall;
}

namespace mivo::purchase::materials {

// Opens `materf(naufid[, nergid[, nadtid]])` on the tenant: order, position or invoice mode,
// modeless unless the call asks for a modal window. False when the document or invoice is
// missing (told) or no tenant is open.
bool materfOeffnen(const nav::EntryFormCall& call);

}  // namespace mivo::purchase::materials
