#pragma once

class QObject;

namespace mivo::ui {

// A user change in a control: sets `lchangedreally` of the form holding it (the nearest
// ancestor with that property), which the save reads for the user stamps.
void markChangedReally(QObject* control);

}  // namespace mivo::ui
