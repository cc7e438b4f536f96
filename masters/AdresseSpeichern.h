#pragma once

#include "masters/AdresseFormStand.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::masters {

// `speichern` of the address form without widgets, on the form's session and state. True:
// everything is written and the form may close. False: a check or a write refused; the
// reason was shown, nothing was written and the buffers keep the edits.
bool adresseSpeichern(db::DataSession& session, AdresseFormStand& stand);

}  // namespace mivo::masters
