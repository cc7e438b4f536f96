#pragma once

#include "frame/dialogs/MessageService.h"

class QWidget;

namespace mivo::frame {

// The message box of the given type with German buttons; closes itself with ResultTimeout when
// the request's timeout runs out. Buttons are named by result code ("button1" = OK ...).
int showMessageBox(const MessageBoxRequest& request, QWidget* parent);

}  // namespace mivo::frame
