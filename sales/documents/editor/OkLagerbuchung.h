#pragma once

#include <QDate>

namespace mivo::sales {

// The global settings that decide whether OK posts a document's stock.
struct LagerbuchungSchalter {
    bool lagerbuchenangebot = false;   // orders post, delivery notes do not
    bool lagerbuchenrechnung = false;  // invoices post, delivery notes do not
    bool keinlagerbuchen = false;      // orders, delivery notes and invoices never post
    bool lagerimmer = false;           // old documents post too
};
LagerbuchungSchalter lagerbuchungSchalter();

// The direction OK offers to post the document's positions in (-1 issue, +1 receipt), 0 for
// none. A document dated in another year than `heute` and more than 31 days before it is not
// posted unless "lagerimmer"; a production delivery (214) is always offered as a receipt.
int lagerbuchungRichtung(int kind, const QDate& belegdatum, const QDate& heute, const LagerbuchungSchalter& schalter);

}  // namespace mivo::sales
