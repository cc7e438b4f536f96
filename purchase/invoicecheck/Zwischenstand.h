#pragma once

#include "purchase/invoicecheck/Pruefzeile.h"

#include <optional>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::purchase::invoicecheck {

class Rechnungspruefung;

// The unfinished check as it is stored apart from every reader of invoices and cost lines: the
// invoice row with kind -10 (invoice) or -11 (credit note) and negated document and order
// references, and one cost line per ticked row keyed by the negated position id and the link.

// The invoice row as stored, whatever its kind; nullopt when there is none.
std::optional<Rechnungskopf> rechnungLesen(db::Database& database, qint64 ergid);

// Writes the header into the invoice row (new when not yet stored) with the given kind and
// references, through the session's pipeline; returns the invoice id.
qint64 rechnungSchreiben(db::DataSession& session, Rechnungskopf& kopf, int art, qint64 nbesid, qint64 naufid);

// `savechanges` in one transaction: the invoice row of the interim state, the ticked rows'
// lines written or updated, the unticked rows' lines deleted. Throws when the write failed
// (nothing is written then).
void zwischenstandSchreiben(db::Database& database, Rechnungspruefung& pruefung, int user);

// `restorechanges` of the rows: each row with a stored line is ticked and takes its values
// from it. Returns the invoice id of the first line found, 0 when none.
qint64 zwischenstandLaden(db::Database& database, Rechnungspruefung& pruefung);

}  // namespace mivo::purchase::invoicecheck
