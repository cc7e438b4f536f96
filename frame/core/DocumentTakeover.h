#pragma once

#include <QString>

#include <functional>

namespace mivo::frame {

// auftragübernahme: takes an incoming document over after the navigator opened, the first
// start value naming its kind ("anfrage", "angebot", "auftrag" ...), the second the document.
// Returns true when the user cancelled (lquit). The sales subsystem registers it.
using DocumentTakeover = std::function<bool(const QString& kind, const QString& document)>;
void setDocumentTakeover(DocumentTakeover takeover);

// Runs the registered take-over; without one it says that the take-over is not available,
// changes nothing and returns false.
bool auftraguebernahme(const QString& kind, const QString& document);

}  // namespace mivo::frame
