#pragma once

#include <QDate>

namespace mivo::sales {

// `LieferterminPrüfen`: an order (kind 11) refuses a delivery date before its document date
// `belegdatum` with a message; every other valid or empty date passes. Document header and
// position editor ask the same rule.
bool lieferterminPruefen(int belegArt, const QDate& belegdatum, const QDate& datum);

}  // namespace mivo::sales
