#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <array>

namespace mivo::masters {

// Captions of the address form's six state buttons: button n takes the name of state n
// (kundenstati, kds_nid = n); a state the table lacks keeps the design caption "Option<n>".
std::array<QString, 6> statusBeschriftungen(db::Database& db);

}  // namespace mivo::masters
