#pragma once

#include "frame/dialogs/NichtVerfuegbar.h"

#include <QString>

#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::stock {

// Recomputes the purchase requirement of an article (bestellbedarfberechnen); purchasing
// registers it. Until then the call is only noted in the error log.
using PurchaseRequirement = std::function<void(db::Database& database, qint64 articleId)>;

void setPurchaseRequirement(PurchaseRequirement routine);
// Runs the registered routine, or writes "Bestellbedarf nicht verfügbar" to the error log.
void bestellbedarfberechnen(db::Database& database, qint64 articleId);

inline QString purchaseRequirementMissing() {
    return frame::nichtVerfuegbarText("purchaseRequirement", QStringLiteral("Bestellbedarf nicht verfügbar"));
}

}  // namespace mivo::stock
