#pragma once

#include "sales/print/Nachdruckdienste.h"

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

struct Druckfolge;

// `auswahlzeugnis(delivery note)`: one row per file of every certificate, ticked when it
// belongs to a purchase position bought for an order position the delivery note delivers.
std::vector<Zeugnisdatei> auswahlzeugnis(db::DataSession& session, qint64 lieferschein);

// After a printed delivery note, on request: the chosen certificates are printed, or added to
// the mail's attachments when the run mails.
void pruefzeugnisseNachLieferschein(Druckfolge& f);
// The mail hand-over of a record print and of a list print. A mail not handed over (cancelled
// or failed) ends the run (`kontext.labort`).
void mailNachDatensaetzen(Druckfolge& f);
void mailNachListe(Druckfolge& f);

}  // namespace mivo::sales::print
