#pragma once

#include "sales/print/Belegvorrat.h"
#include "sales/print/DruckKontext.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// The down-payment deductions of a printed invoice: the lists `abschlagsrechnungen(1..7)`,
// `abschlagsrechnungen2`, `abschlagsrechnungen_währung`, `nsumme_abschlag`, the amount to pay,
// and `auf_nabsrg` stored for an unlocked invoice. False when a VAT rate is missing (the
// message is shown): the print run ends. `wertGespeichert`: the caller has just stored the
// invoice's totals (sales::auftragswert) and written nothing since, so an unchanged deducted sum
// leaves them as they are without computing them again. `gelesen`: the invoice's rows as stored
// now, when the caller holds them; else its header is read.
bool abschlagsabzuege(db::DataSession& session, DruckKontext& kontext, qint64 invoiceId, bool wertGespeichert = false,
                      const Belegdaten* gelesen = nullptr);
// The same values empty, so that a layout serving several kinds (credit notes) finds its names.
void abschlagswerteLeeren(DruckKontext& kontext);

}  // namespace mivo::sales::print
