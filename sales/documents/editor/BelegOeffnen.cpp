#include "sales/documents/editor/BelegOeffnen.h"

namespace mivo::sales {

BelegOeffnung belegOeffnen(SalesDocument&, const BelegAufruf&, const BelegSperre&) { return BelegOeffnung::Fehlgeschlagen; }

std::optional<BelegAufruf> belegAufruf(const QVariantList&) { return std::nullopt; }

}  // namespace mivo::sales
