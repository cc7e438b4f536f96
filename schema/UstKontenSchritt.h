#pragma once

#include "platform/db/Database.h"

#include <functional>

namespace mivo::schema {

// Makes sure, inside the update's step of the VAT rates, that the revenue account of every rate
// exists in the ledger accounts. The accounting side sets it; without it the update adds none.
using UstKontenSchritt = std::function<void(db::Database&)>;

void setUstKontenSchritt(UstKontenSchritt step);
const UstKontenSchritt& ustKontenSchritt();

}  // namespace mivo::schema
