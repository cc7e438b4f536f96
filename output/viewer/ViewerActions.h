#pragma once

#include "output/PrintContext.h"

namespace mivo::output {

// The run-wide values of a run the program starts itself: its program folder, firm and global
// settings.
void setProgramPrintValues(PrintContext& context);

// Fills the preview's actions (render, print, PDF through the report runner; the save dialog
// through the shell) and the image viewer's "Druckvorschau " and save dialog. The tender
// routine, the mail form, the stamp list and the fax editor stay unset until their subsystems
// register them.
void registerViewerActions();

}  // namespace mivo::output
