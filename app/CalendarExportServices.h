#pragma once

namespace mivo::app {

// The task editor's hand-over to the calendars and the navigator's delete of the server item.
void registerCalendarExportServices();

}  // namespace mivo::app
