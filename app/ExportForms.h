#pragma once

namespace mivo::app {

// The export filters `exfilter(typ)` over the main list and its details, the save dialog of
// the spreadsheet export, and the outside view settings `extern(cview, nstatus)`.
void registerExportForms();

}  // namespace mivo::app
