#pragma once

#include "platform/report/Rows.h"

namespace mivo::output {
struct PrintContext;
struct ReportArgs;
}  // namespace mivo::output

namespace mivo::production::calc {

class KalkGesamt;

inline constexpr const char* kKalkGesamtBericht = "kalkgesamt";

// `curbericht` of "Kalkulation drucken": every material line (`typ` 1, by group id) with its
// position's columns, then every wage line per set time (`typ` 2); each row carries both
// sources' columns (empty where it has none), the document number and the customer's short name.
report::Rows kalkgesamtZeilen(KalkGesamt& k);

// The report `kalkgesamt` over those rows, with the sums and the six surcharges as variables.
bool kalkgesamtDrucken(KalkGesamt& k, output::PrintContext& druck, const output::ReportArgs& ausgabe);

}  // namespace mivo::production::calc
