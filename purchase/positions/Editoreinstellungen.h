#pragma once

namespace mivo::purchase::positions {

// The settings that shape the position editor when it opens.
struct Editoreinstellungen {
    // "EinkaufKurztextLangtextTauschen" = "1": the short text stands first, the long text below.
    bool kurztextOben = false;
    // "nNeueArtikelAuswahl": "2" always, "1" where the workstation's "neue_Artikelauswahl" is
    // "1": the article chooser replaces the number box.
    bool neueArtikelauswahl = false;
    // "artikelnr" not "0": the article-number box stands before the lookup box; else the lookup
    // box takes its place, widened.
    bool artikelnummer = false;
    // "bestellartikel" = "1": the lookup box offers the purchase articles (2002), else all (2).
    int artikelTyp = 2;
    // "produkte" = "1": products and laser parts may be ordered too.
    bool produkte = false;
    // "baumeinkauf" = "1": the position-group list is offered.
    bool positionsgruppen = false;
};
Editoreinstellungen editoreinstellungen();

}  // namespace mivo::purchase::positions
