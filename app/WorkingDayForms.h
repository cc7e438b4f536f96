#pragma once

namespace mivo::app {

// The day form of a person's working day: `ticketzeiten` and `azist` (day id, folder, date,
// person) as the navigator, the start form and the detail grid open it, and `azist3` (person,
// date); in the project manner of time recording they hand over to the project day form.
void registerWorkingDayForms();

}  // namespace mivo::app
