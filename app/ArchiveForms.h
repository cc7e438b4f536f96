#pragma once

#include "office/forms/TobDienste.h"

namespace mivo::app {

// The customer archive browser `tobit`, its settings `tob_einst` and the server folder picker
// `tob_ordner`.
void registerArchiveForms();
// What those forms reach in the running program (mail server, archive client, desktop).
office::forms::TobDienste programmTobDienste();

}  // namespace mivo::app
