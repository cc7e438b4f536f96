#pragma once

#include "platform/expr/Value.h"

namespace mivo::expr {
struct CallContext;
}

namespace mivo::sales::mahnung {

// The routine `mahnung(nformat, noutput, cemail, cfile_out, cfax, nid)` of a print definition's
// command: runs the dunning in the print run's session with the given output values (the run's
// own where an argument is left out). Sets `labort` from its start, so that the print run closes
// its dialog and performs no after-print steps of its own; returns .F. when the dunning stopped.
expr::Value mahnbefehl(const expr::CallContext& call);

}  // namespace mivo::sales::mahnung
