#pragma once

namespace mivo::app {

// The project monitor beside the sales document form and the document search `suchauftrag`:
// its open mode as an entry form, its choice mode as the number ranges' project search.
void registerProjectMonitorForms();

}  // namespace mivo::app
