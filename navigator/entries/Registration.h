#pragma once

namespace mivo::navigator::entries {

// Fills the services a copy calls (CopyServices.h) with the sales and article routines that
// exist: the position copy, the article copy and the document journal. The calculation copy
// and the supplier price search stay empty until their subsystems are built.
void registerEntryServices();

}  // namespace mivo::navigator::entries
