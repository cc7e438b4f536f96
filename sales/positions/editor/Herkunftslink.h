#pragma once

#include <QString>
#include <QtGlobal>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

class PositionEdit;

// The source field (`adt_nadtid0` ... `adt_nadtid5`) a typed link fills for a document of kind
// `belegArt`; `abruf` when the source document is a call-off frame order. Null for kinds that
// keep no typed link.
const char* herkunftsfeld(int belegArt, bool abruf);

enum class HerkunftErgebnis {
    Unveraendert,   // the document kind keeps no typed link
    Verknuepft,     // the source field and its link row now name the matched position
    Entfernt,       // an empty document number: the link of the source field is gone
    NichtGefunden,  // "Auftragsposition nicht gefunden"; links and link rows stay
};

// The link field left with `text` ("<document no>/<position no>"): the matched position goes
// into the source field of the document kind, the field text is rewritten to the match's
// trimmed numbers, the link row of the previous source goes and one for the new is appended
// (`poszuordnung`, kind of the edited document). All in the editor's buffers, saved with it.
HerkunftErgebnis herkunftAufloesen(PositionEdit& edit, const QString& text);

// What the open button finds for a stored link: the only document with that number and, when
// the text names a position, the only position of it with that number (0 when not unique).
struct HerkunftZiel {
    qint64 aufid = 0;
    qint64 adtid = 0;
};
HerkunftZiel herkunftZiel(db::Database& database, const QString& text);

// "Position öffnen": the document form on the found document, then a position editor on the
// found position; nothing opens (and nothing is said) when either is not unique.
void herkunftOeffnen(PositionEdit& edit, const QString& text);

// "Position verknüpfen": the navigator as picker over the sales documents (type code 998);
// the chosen document and position become the link text, resolved as when typed. False when
// nothing was chosen or the kind keeps no typed link.
bool herkunftWaehlen(PositionEdit& edit);

}  // namespace mivo::sales
