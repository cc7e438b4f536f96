#pragma once

namespace mivo::app {

// The navigator's delete of a task's item on the mail server (the export itself is the
// calendar library's own registration).
void registerCalendarExportServices();

}  // namespace mivo::app
