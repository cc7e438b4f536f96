#pragma once

#include <QString>

namespace mivo::output::print::befehltext {

// Reading a definition's stored command text: the markers ("report form", "m.nid",
// "akt_cfilter", any case), its words and the condition between " FOR " and " TO ".
bool hat(const QString& text, const char* marker);
// The n-th blank-separated word (0-based); empty when there is none.
QString wort(const QString& text, int n);
// Text between " FOR " and the following " TO " (any case); empty when either is missing.
QString forBedingung(const QString& text);

}  // namespace mivo::output::print::befehltext
