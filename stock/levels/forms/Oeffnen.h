#pragma once

namespace mivo::nav {
struct EntryFormCall;
}

namespace mivo::stock::levels::forms {

// The openers the entry-form registry names: `artlager(entry, article[, silent])` (silent:
// the prices from the master data and OK, without a window) and `bestandsdetails2(article,
// mode)`. Modal unless the call asks otherwise; false without a tenant or when the entry is
// not found.
bool artlagerOeffnen(const nav::EntryFormCall& call);
bool bestandsdetails2Oeffnen(const nav::EntryFormCall& call);

}  // namespace mivo::stock::levels::forms
