#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

namespace mivo::articles {
struct MaterialForm;
}

namespace mivo::articles::pages {

// The dimensions the weight dialog's formula reads, in mm.
struct GewichtsMasse {
    db::Decimal hoch, breit, tief, du, dick;
};

// The material form's formula over the dimensions times the specific weight, rounded to 2.
// Nullopt when there is no formula or it does not give a number: the weight is then unknown,
// never 0.
std::optional<db::Decimal> gewichtAusForm(const QString& formel, const GewichtsMasse& masse, const db::Decimal& spezGewicht);

// The specific weight the dialog starts with: a given one other than 0 stays, else the grade's.
db::Decimal startGewicht(const db::Decimal& gegeben, const std::optional<db::Decimal>& werkstoff);

}  // namespace mivo::articles::pages
