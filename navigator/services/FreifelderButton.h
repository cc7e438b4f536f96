#pragma once

#include "navigator/services/ToolbarModel.h"

#include <QVector>

namespace mivo::navigator {

// The main toolbar's button "Freifelder ": shown while the main list holds addresses (type 1).
ToolbarMember freifelderMember(int tabIndex);

// Its command: opens the bulk editor of free fields (form "freifelder") modally for the
// marked addresses and asks the list for a full refresh afterwards. The window freezes its
// drawing and detaches its grid around the call. False when the form is not available or
// did not open.
bool freifelderClick(const QVector<qint64>& adressen);

}  // namespace mivo::navigator
