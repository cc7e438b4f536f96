#pragma once

namespace mivo::app {

// The position editor's further pages and commands, and the routines they reach: the navigator
// as picker, the print dialog over the print record and the text editor of a field.
void registerPositionDataForms();

}  // namespace mivo::app
