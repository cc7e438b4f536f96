#pragma once

#include "output/ReportRun.h"

namespace mivo::purchase::materials {

class Materialerfassung;

inline const char* const kBericht = "reports\\materialerfassung";

// "Drucken": saves every buffered table, rebuilds the list and prints it ordered by cost type
// (`curBericht`) with `bearbeiter`, `kunde`, `beschreibung` and `projekt`. False when the save
// failed (told) or the report could not be made.
bool materialDrucken(Materialerfassung& erfassung, output::PrintContext& druck, const output::ReportArgs& ausgabe = {});

}  // namespace mivo::purchase::materials
