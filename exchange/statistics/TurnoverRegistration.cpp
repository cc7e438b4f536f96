#include "exchange/statistics/Registration.h"
#include "exchange/statistics/UmsatzAbfrage.h"

namespace mivo::exchange::statistics {

// The hooks of the turnover query, the monthly turnover table and the turnover list.
void registerTurnoverServices() {
    sales::umsatz::registrieren([](db::DataSession& session, const sales::umsatz::Anfrage& anfrage) {
        return umsaetze(session, anfrage, QDate::currentDate());
    });
}

}  // namespace mivo::exchange::statistics
