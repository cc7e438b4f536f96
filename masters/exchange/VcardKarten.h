#pragma once

// For the callers that make one address of one vCard file (the address list's drop, the
// list's import): a file of several cards becomes one address per card.
#include <QString>

#include <functional>

namespace mivo::masters::exchange {

// Hands `pfad` to `uebernehmen` once per card. A file of several cards is asked about once
// ("Ja": one address per card, "Nein": none) and then handed over card by card, each as a file
// of its own that is removed afterwards. Any other file (one card, missing, too large, not
// readable) is handed over as it is, and the reader names what is wrong with it. Returns how
// many hand-overs `uebernehmen` took.
int jedeVcardEinzeln(const QString& pfad, const std::function<bool(const QString& karte)>& uebernehmen);

}  // namespace mivo::masters::exchange
