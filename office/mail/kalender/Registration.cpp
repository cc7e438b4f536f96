/*
 * Assigns the calendar export to the hand-over hook; it must run before the first hand-over.
 */
#include "office/mail/kalender/Registration.h"

#include "office/AufgabenUebergabe.h"
#include "office/mail/kalender/Kalenderexport.h"

namespace mivo::office::mail::kalender {

void registerKalenderServices() {
    aufgabenUebergabe().uebergeben = &uebergeben;
}

}  // namespace mivo::office::mail::kalender
