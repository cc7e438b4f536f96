#pragma once

#include "articles/ArtikelOeffnen.h"

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// Activation: the form's cursor "artikel" stands on its article again; "interner fehler" when
// it is gone (the form stays open). False then.
bool artikelAktivieren(db::DataSession& session, const ArtikelOeffnung& oeffnung);

// Closing the window runs Cancel; a copy's form has no Cancel, so its window is not closed.
bool artikelSchliessenErlaubt(const ArtikelOeffnung& oeffnung);

// Release: the process's read-only state takes the form's again.
void artikelFreigeben(const ArtikelOeffnung& oeffnung);

// The navigator as article picker for a type code; the picked id, 0 when none was picked.
using ArtikelPicker = std::function<qint64(int typeCode)>;
void setArtikelPicker(ArtikelPicker picker);

// `artikelauswahl`: picks a variant article for the line `nalkid` of the buffer
// "artikel_logikal" (saved with the article). Without a picker "Artikelauswahl nicht verfügbar"
// and nothing is changed. The cursor "artikel" stays on the form's article. True when set.
bool artikelauswahl(db::DataSession& session, qint64 nalkid);

}  // namespace mivo::articles
