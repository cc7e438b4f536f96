#pragma once

namespace mivo::app {

// The task editor `aufgab` (ten arguments, see office::AufgabeAufruf), the collision list
// `kollision` and the measuring-instrument form `messmittel(task)`.
void registerTaskForms();

}  // namespace mivo::app
