#pragma once

#include "ui/base/StandardForm.h"

namespace mivo::app {

// The set-up of an entry form opened in the running program: the process's record locks and
// the lock dialog, so that every form registered here locks what it edits.
ui::FormSetup entryFormSetup(const QString& formName, int typeCode);

}  // namespace mivo::app
