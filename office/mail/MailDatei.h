#pragma once

#include "office/mail/MailNachricht.h"
#include "platform/mail/EmlWriter.h"

namespace mivo::office::mail {

// The MIME message of one mail as every transport sends or files it: HTML bodies get a text
// alternative, plain ones go alone; only the attachments that exist are added, each missing
// one noted ("Datei <path> nicht gefunden"); a picture of the HTML that cannot be fetched refuses
// the mail. `unsent` marks a draft for the desktop client.
mivo::mail::EmlErgebnis mailDatei(const MailNachricht& n, const Absender& von, bool unsent = false,
                                  const QString& messageId = {});

}  // namespace mivo::office::mail
