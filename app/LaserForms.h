#pragma once

namespace mivo::app {

// The article form's pages "Maschinendaten" and "Laserkalkulation".
void registerLaserForms();

}  // namespace mivo::app
