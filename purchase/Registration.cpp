/*
 * Stores purchasing functions in slots held by stock and the print checks, so they take effect
 * only for calls made after this has run.
 */
#include "purchase/Registration.h"

#include "sales/print/Drucklauf.h"
#include "purchase/Bestellbedarf.h"
#include "purchase/Freigabepruefung.h"
#include "purchase/Mindestbestellwert.h"
#include "stock/PurchaseRequirement.h"

namespace mivo::purchase {

void registerPurchaseServices() {
    stock::setPurchaseRequirement(bestellbedarfberechnen);
    sales::print::druckpruefungen().checkOrderEnabling = CheckOrderEnabling;
    sales::print::druckpruefungen().minimunOrderValue = MinimunOrderValue;
}

}  // namespace mivo::purchase
