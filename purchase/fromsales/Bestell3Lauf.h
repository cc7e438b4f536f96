#pragma once

#include "purchase/fromsales/Belegablage.h"

#include <QString>

#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::fromsales {

// `bestell3`: the supplier or burning-shop documents of one kind that a sales document needs,
// from its direct-purchase positions and from the lines marked for purchase of each
// position's calculation article (the article whose `art_nadtid` is the position). Nothing is
// split or reduced: a source without a link is offered whole, a linked one not at all.
// Without a sales document an article's own lines marked for purchase are the sources (its
// bill of material once, no positions, no burn kinds).
struct Bestell3Aufruf {
    qint64 aufid = 0;  // the sales document
    int nart = 0;      // 0, 1, 10, 11, 665, 666
    qint64 adtid = 0;  // one position only; 0 = the whole document
    qint64 artid = 0;  // with no sales document: the article whose bill of material is bought
    bool artikel() const { return aufid == 0 && artid != 0; }
};

struct Bestell3Ergebnis {
    bool gefunden = false;    // false: no such sales document or article ("interner Fehler" was shown)
    bool abgebrochen = false; // a document could not be saved: nothing of it stays, the run stopped
    std::vector<NeuerBeleg> neu;
    std::vector<qint64> belege;  // the ids of the documents made (purchase or sales documents)
};

// Each document is made with its positions, its links back, its filing and its number in one
// transaction. The questions go through the message service; each "Nein" skips its source.
// At the end the "Neu sind:" notice goes to the kind's recipient.
Bestell3Ergebnis bestell3Erstellen(db::DataSession& session, const Bestell3Aufruf& aufruf);

// Adds the non-empty lines of `memo`, trimmed, to the attachment list, each unless the list
// already holds it (case ignored, as part of an entry).
QString anhaengeSammeln(const QString& liste, const QString& memo);

}  // namespace mivo::purchase::fromsales
