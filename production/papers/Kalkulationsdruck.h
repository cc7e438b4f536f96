#pragma once

#include "production/papers/Fertigungsliste.h"

#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::output {
struct PrintContext;
}

namespace mivo::production::papers {

// The job tickets of a built production list: one per bill-of-material line with work steps,
// then one for the costed article's own steps, each row carrying the number of the position's
// production order (`far_nextid`, 40 blanks without one) and its set time's completion date
// (`sol_dfert`). A position with several production orders gets its tickets once per order.
// None for a list without work steps.
std::vector<Fertigliste> lohnscheine(db::DataSession& session, const Fertigliste& liste, qint64 adtid);

// Prints each ticket with the list's own layout. True also when there was none to print.
bool lohnscheineDrucken(db::DataSession& session, const Fertigliste& liste, const FertiglisteAufruf& aufruf, output::PrintContext& druck);

// What the production list hands on (`Fertiglistendienste::kalkulationsdruck`): the job tickets.
// The calculation print is not part of this build and says so.
bool kalkulationsdruck(db::DataSession& session, const Fertigliste& liste, const FertiglisteAufruf& aufruf, output::PrintContext& druck);

}  // namespace mivo::production::papers
