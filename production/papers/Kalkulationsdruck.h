#pragma once

#include "production/papers/Fertigungsliste.h"

#include <optional>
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

inline constexpr const char* kKalkulationsbericht = "kalkulation";
inline constexpr const char* kKalkulationsbericht2 = "kalkulation_2";
inline constexpr const char* kZuschlagUnter100 = "Zuschlag muss unter 100 % liegen";

// The calculation print's table from a list built in calculation mode: rows without number at
// 99999999, with sort order 3 each assembly opened into its component's exploded lines (per
// one unit of the component), the sum `sum_gesamt` of `gesamt` + `lohn` raised by the first
// three surcharges of the article's `kalkpara` row (`cp1`..3, `np1`..3, `p1`..3, `sum1`,
// `sum_vk`), sorted by the final keys. Nullopt after "Zuschlag muss unter 100 % liegen" for an
// "im Hundert" surcharge of 100 % or more, which has no price.
std::optional<Fertigliste> kalkulationstabelle(db::DataSession& session, const Fertigliste& liste, qint64 artid);

// The calculation print: `kalkulation_2` when its layout exists, else `kalkulation`; a position
// or article without data prints the header-only list.
bool kalkulationDrucken(db::DataSession& session, const Fertigliste& liste, const FertiglisteAufruf& aufruf, output::PrintContext& druck);

// What the production list hands on (`Fertiglistendienste::kalkulationsdruck`): the calculation
// print with the calculation flag, else the job tickets.
bool kalkulationsdruck(db::DataSession& session, const Fertigliste& liste, const FertiglisteAufruf& aufruf, output::PrintContext& druck);

}  // namespace mivo::production::papers
