#pragma once

#include <QString>

namespace mivo::frame {

// The global setting holding the support's mail address, to which development mode offers the
// details of an unexpected error. Empty: the mail opens without a recipient.
inline const QString kSupportAddressSetting = QStringLiteral("supportmail");

// Fills the frame's headless hooks from the frame's own settings and state: the error
// handler's lock retries, feature switch, reconnection after a network failure, development
// mode and support address, the remembered file format of input2 (workstation setting
// "dateiformat") and the number display in the status line.
void registerFrameServices();

}  // namespace mivo::frame
