#pragma once

#include <QString>
#include <functional>

namespace mivo::masters {

// `anrufen`: dials a number for a named party. The telephony service registers itself; until
// then the number goes to the desktop as a "callto:" link, and where nothing takes it the user
// is told "Telefonie nicht verfügbar". An empty number does nothing.
using Telefonie = std::function<void(const QString& nummer, const QString& name)>;
void setTelefonie(Telefonie telefonie);
void anrufen(const QString& nummer, const QString& name);

inline const QString kTelefonieNichtVerfuegbar = QStringLiteral("Telefonie nicht verfügbar");

}  // namespace mivo::masters
