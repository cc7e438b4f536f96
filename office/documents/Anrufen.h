#pragma once

#include <QString>
#include <functional>

namespace mivo::office::documents {

// `anrufen`: dials `nummer` for the party `name`. Workstation settings: "callto" "1" opens a
// "callto:" address; else "tapicallasynch" "1" dials through the call window on the telephony
// device; else the desktop gets a "tel:" address. "vornummer" is the outside-line prefix.
// False for a number without anything to dial and for a "callto:" number without area code
// (the user is told); true otherwise, also when the dial itself failed.
bool anrufen(const QString& nummer, const QString& name);

// The call window `telephonie`, opened modally with the number to dial; the forms set it.
using AnrufFenster = std::function<void(const QString& nummer)>;
void setAnrufFenster(AnrufFenster fenster);

inline const QString kOhneVorwahl =
    QStringLiteral("Die Rufnummer hat keine Vorwahl, bitte geben Sie Rufnummern immer mit Vorwahl ein");

}  // namespace mivo::office::documents
