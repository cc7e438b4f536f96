#pragma once

namespace mivo::app {

// `office`: a word-processor or spreadsheet template filled with the current entry, among the
// routines print definitions may call (the print dialog's template entries).
void registerOfficeTemplateCommands();

}  // namespace mivo::app
