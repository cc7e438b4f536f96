#pragma once

#include "office/mail/Versandlauf.h"
#include "office/mail/Vorlagenversand.h"

namespace mivo::office::mail {

// The mail editor's template to every recipient: one message each, merged, with the template's
// attachments, over one SMTP connection; then "Mails an Mailserver übergeben" and the offer to
// log the mails. Recipients not handed over are named; nothing is logged for them. Returns the run.
Laufergebnis vorlagenmailSenden(const Vorlagenmail& m);

// The template of the editor as a run sends it.
Serienvorlage serienvorlage(const Vorlagenmail& m);

}  // namespace mivo::office::mail
