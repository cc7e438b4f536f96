#include "exchange/statistics/Registration.h"
#include "exchange/statistics/Jahresumsatz.h"
#include "exchange/statistics/UmsatzAbfrage.h"
#include "frame/core/YearlyTurnover.h"

namespace mivo::exchange::statistics {

// The hooks of the turnover query, the monthly turnover table and the turnover list.
void registerTurnoverServices() {
    sales::umsatz::registrieren([](db::DataSession& session, const sales::umsatz::Anfrage& anfrage) {
        return umsaetze(session, anfrage, QDate::currentDate());
    });
    // The yearly run's turnover of each address.
    frame::setJahresumsatzRoutine([](db::Cursor& adresse) { jahresumsatzSchreiben(adresse, QDate::currentDate()); });
}

}  // namespace mivo::exchange::statistics
