#pragma once

#include <QString>

namespace mivo::sales::print::befehltext {

// Reading a definition's stored command text: the markers ("report form", "m.nid",
// "akt_cfilter", any case) and its words; the FOR ... TO condition is zerlegeDruckbefehl's.
bool hat(const QString& text, const char* marker);
// The n-th blank-separated word (0-based); empty when there is none.
QString wort(const QString& text, int n);

}  // namespace mivo::sales::print::befehltext
