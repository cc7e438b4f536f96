#pragma once

#include <QtGlobal>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::followup {

// `pos_pruefen(document, position, kind, true)`: the delivered, invoiced, coated and called-off
// quantities (adt_ngeliefert, adt_nberechnet, adt_nbeschichtet, adt_nabruf) of the document's
// positions (or of the one position when the document is 0) and of the positions they were made
// from, summed from their uncancelled successors (documents and positions not cancelled):
// delivery notes (14), invoices (13, less credit notes 51 marked adt_lgs), coating delivery
// notes (114) and call-offs (11 with adt_nadtid5) whose link field of the position's own kind
// names it (9 adt_nadtid0, 10 adt_nadtid1, 11 adt_nadtid2, 14 adt_nadtid3, 114 adt_nadtid3a;
// call-offs always adt_nadtid5). The delivered and invoiced state of the headers of all these
// positions' documents follows (belegstandAktualisieren). Changed rows are written through the
// session, inside the caller's transaction when one is open. Returns the positions written.
int pos_pruefen(db::DataSession& session, qint64 aufid, qint64 adtid);
// The same over the positions of every document in `belege` (and those they were made from) at
// once: one read, one aggregate per link field and one commit for all of them.
int pos_pruefen(db::DataSession& session, const std::vector<qint64>& belege);

}  // namespace mivo::sales::followup
