#pragma once

#include "sales/receivables/Umsatzabfrage.h"

#include <QDate>

namespace mivo::exchange::statistics {

// The turnover query `umsaetze`: fills the session's `currechnung` (one row per document, row
// kind and, for work in progress, quota month), `corsumquote` (the period's work in progress)
// and keeps the quota sets `curquotpos` and `curquotauftrag` open for later calls of the same
// session; returns `cwerk`. Reads only; `heute` is the day overdue days count to.
QString umsaetze(db::DataSession& session, const sales::umsatz::Anfrage& anfrage, const QDate& heute);

inline const char* const kQuotenPositionen = "curquotpos";
inline const char* const kQuotenAuftraege = "curquotauftrag";
inline const char* const kSummeQuoten = "corsumquote";

// Closes the kept quota sets, so that the next call reads the quotas afresh.
void quotenVerwerfen(db::DataSession& session);

}  // namespace mivo::exchange::statistics
