#pragma once

namespace mivo::office::mail {

// Fills the mail transports for every caller: the desktop opener, the mail server account and
// the SMTP settings of the workstation, and the routine `email`.
void registerMailServices();

}  // namespace mivo::office::mail
