#pragma once

#include <QString>

namespace mivo::masters::catalogues {

inline const QString kUmrechnenFrage = QStringLiteral("Möchten Sie die Artikelpreise dem Umrechnungsfaktor neu berechnen lassen");
inline const QString kUmrechnenTitel = QStringLiteral("Umrechnen");

// The factor as typed (German or plain decimals): a German message when it has more than six
// decimals or more than eight places before the comma (the field holds 14 with 6), else empty.
QString waehrungFaktorFehler(const QString& eingabe);

}  // namespace mivo::masters::catalogues
