#pragma once

namespace mivo::purchase::positions {

// The settings that shape the position editor when it opens.
struct Editoreinstellungen {
    // "EinkaufKurztextLangtextTauschen" = "1": the short text stands first, the long text below.
    bool kurztextOben = false;
    // "nNeueArtikelAuswahl": "2" always, "1" where the workstation's "neue_Artikelauswahl" is
    // "1": the article chooser replaces the number box.
    bool neueArtikelauswahl = false;
};
Editoreinstellungen editoreinstellungen();

}  // namespace mivo::purchase::positions
