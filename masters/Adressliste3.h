#pragma once

#include "masters/Kreditlimit.h"
#include "output/ReportRun.h"

namespace mivo::db {
class Cursor;
class Database;
}

namespace mivo::masters {

// `adressliste3`: the ticked rows of the main list (`auswahl`) with their open values
// (`aufvolumen`, `aufbestand`, `offrech`, `offlief`; the check without window and volume, so
// `aufvolumen` stays 0) printed as the report "reports\adressliste3" through the report runner,
// with the caller's print values (`cfor`, `nformat`, `noutput`, `cemail`, `cfile`, `cfax` in
// `print`; its report name is not used). Without a ticked row it says so and prints nothing.
void adressliste3(const db::Cursor& curerg, db::Database& database, const LimitEnvironment& environment,
                  output::PrintContext& context, const output::ReportArgs& print);

}  // namespace mivo::masters
