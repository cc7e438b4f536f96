#pragma once

namespace mivo::frame {

// The pick lists `auswahl`, `auswahl2` and `auswahl3` as subsystems, for callers that hand over
// rows instead of a cursor of their own. Arguments: "zeilen" (rows as maps; the key "auswahl", in
// any case, is the preset tick), "spalten" (the columns to show, in order; without it every key but
// the tick), "modus", "caption" (or "titel"), "text"; `auswahl3` also "ordner", "dokumentart" and
// "spaltenzahl"; "schluessel" names the column whose values "gewaehlt" returns. Answer: "labort"
// and "abbruch" (cancelled), "zeilen" (the rows with their ticks, in the order the user left them),
// "gewaehlt" (per ticked row the value of "schluessel", else its index in the handed rows),
// "nsortorder", "nsortzeit", "lalle", "ntype". Without a tenant nothing is shown and the run fails.
void registerAuswahlSubsystems();

}  // namespace mivo::frame
