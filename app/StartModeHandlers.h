#pragma once

namespace mivo::app {

// The start modes whose routine this program has: sqlsync, sqlimport, the reorganisation run,
// mandant, and jahresumsatz once the statistics routines are registered. Every other mode of
// the table stays without a handler and answers that it is not available.
void registerStartModes();

}  // namespace mivo::app
