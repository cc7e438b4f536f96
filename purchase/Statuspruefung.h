#pragma once

#include <QtGlobal>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::purchase {

// The derived states a save of a purchase document or position brings up to date. They read
// the stored rows; the written flags are only set, never cleared: the marks are also the
// user's (the completion mark, "Übernommen"), and a state the user set must not vanish on a save.

// `rechnungstellung_prüfen`: a document whose every live, not cancelled position with a quantity
// is invoiced in full (`bdt_nueber` >= `bdt_nmenge`) is marked taken over (`bes_lueber`), a
// return credited (`bes_lerledigt`). Sets the cursor's current document row; the caller saves it.
void rechnungstellungPruefen(db::Cursor& bestell);

// `bestellung_prüfen`: each position delivered in full gets its goods-receipt mark
// (`bdt_lerledigt2`). Writes through the session (inside the caller's transaction).
void bestellungPruefen(db::DataSession& session, qint64 besid);

// `bestellpos_prüfen`: the purchase state of one sales position over the live, not cancelled
// orders (kind 0) that serve it, directly or through a link: "Bestellungen komplett"
// (`adt_lbestellt`) when all were sent, "Wareneingang komplett" (`adt_lkomplett`) when all are
// done. No such order, or position 0: nothing changes.
void bestellposPruefen(db::DataSession& session, qint64 adtid);

// Both after a save that changed positions, quantities or states (kinds 0 and 1): the document,
// then every distinct sales position its positions serve.
void bestellstatusPruefen(db::DataSession& session, qint64 besid);

}  // namespace mivo::purchase
