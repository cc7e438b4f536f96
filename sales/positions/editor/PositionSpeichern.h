#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// `speichern`: commits every buffered table of the editor in one transaction with the stamps;
// false after a failure (reported; every edit stays in the buffers). A read-only editor writes
// nothing: true when nothing is pending, else refused.
bool positionSpeichern(PositionEdit& edit);

// The OK command: the save steps around the position in one transaction. True when saved (the
// form closes); false keeps the buffers and the form open. Refused for a read-only editor. A
// step that only adds to the save and whose subsystem is not there (the target times without
// `zeit_kalkulieren`) is left out, and the status line says so once.
bool positionOk(PositionEdit& edit);

// `zusatzspeichern`: the extra-field containers of the pages, when built.
void zusatzspeichern(PositionEdit& edit);

}  // namespace mivo::sales
