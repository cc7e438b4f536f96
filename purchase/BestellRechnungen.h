#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// One incoming invoice or credit note of the page "Rechnungen/Gutschriften".
struct BestellRechnung {
    QString art;  // "ER" invoice, "EG" credit note
    QString belegnummer;  // shown under the ledger setting "Fibu" "3"
    QString rechnungsnummer;
    QDate datum;
    db::Decimal netto, brutto;
    qint64 ergid = 0;
};

// The incoming invoices of a document, each once: those naming it themselves and those linked
// to it, newest date first.
std::vector<BestellRechnung> bestellRechnungen(db::Database& database, qint64 besid);

}  // namespace mivo::purchase

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// "Löschen" on the page "Rechnungen/Gutschriften": after the question, the invoice no longer
// names the document and its link rows to the document are deleted, in the session's buffers
// (saved or discarded with the document); the invoice itself stays. True when unlinked.
bool rechnungVerweisLoeschen(db::DataSession& session, qint64 besid, const BestellRechnung& rechnung);

}  // namespace mivo::purchase
