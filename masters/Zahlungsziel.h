#pragma once

#include <QtGlobal>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// How an address pays: the mean of payment date minus document date over its payments
// joined to the documents they pay, and whether that mean exceeds the largest net-days term of
// those documents (the form shows the value dark red then).
struct Zahlungsverhalten {
    std::optional<double> tage;  // none: no payment with both dates
    bool ueberZiel = false;
};

// DurchschnittlichesZahlungsziel. Payments or documents without a date are left out.
Zahlungsverhalten durchschnittlichesZahlungsziel(db::Database& db, qint64 adrId);

}  // namespace mivo::masters
