#pragma once

namespace mivo::app {

// The absence forms: `fehlzeiten` (day id, person id, booking id, date), `fehlzeiten2` (person
// or -1, date or "curdata" with the marked days) and `zeitkorrektur`.
void registerAbsenceForms();

}  // namespace mivo::app
