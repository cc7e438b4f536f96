#pragma once

#include "output/ReportRun.h"
#include "platform/report/Rows.h"

namespace mivo::db {
class Cursor;
}
namespace mivo::output {
struct PrintContext;
}

namespace mivo::sales::projectcalc {

class Projektkalkulation;
struct Kalkulationsuebersicht;

inline const char* const kKalkulationBericht = "reports\\kalkulation2";
inline const char* const kDetailsBericht = "reports\\kalkulation3";

// `curartgrp` and `curbericht1` of the print.
report::Rows artgrpZeilen(const Kalkulationsuebersicht& u);
report::Rows berichtZeilen(const Kalkulationsuebersicht& u);

// The print values of the tab "Kalkulation": the surcharges' texts (`caufschlag1`..3), their
// percentages as "12,50 %" (`pa1`..3), the values after each (`a1`..3), the calculated price
// (`kalk_preis`), the final value (`sum_gesamt`) and the project's caption and customer.
void kalkulationsWerte(const Projektkalkulation& k, output::PrintContext& druck);

// "Kalkulation drucken" on the tab "Kalkulation": "reports\kalkulation2" over `curartgrp`, with
// `curbericht1` beside it. A surcharge of 100 % or more is told and nothing is printed.
bool kalkulationDrucken(const Projektkalkulation& k, const Kalkulationsuebersicht& u, output::PrintContext& druck,
                        const output::ReportArgs& ausgabe = {});
// On the tab "Details": "reports\kalkulation3" over the line editor's `curstueckliste`.
bool detailsDrucken(const db::Cursor& curstueckliste, output::PrintContext& druck, const output::ReportArgs& ausgabe = {});

}  // namespace mivo::sales::projectcalc
