#pragma once

namespace mivo::office::mail::kalender {

// Fills the task editor's hand-over to the desktop's calendar and the mail server's folders.
void registerKalenderServices();

}  // namespace mivo::office::mail::kalender
