#include "purchase/Registration.h"

#include "articles/ArtikelDienste.h"
#include "output/print/Drucklauf.h"
#include "purchase/Bestellbedarf.h"
#include "purchase/Bestellmenge.h"
#include "purchase/Freigabepruefung.h"
#include "purchase/Mindestbestellwert.h"
#include "stock/PurchaseRequirement.h"

namespace mivo::purchase {

void registerPurchaseServices() {
    articles::artikelDienste().bestellmengeAktualisieren = bestellmengeAktualisieren;
    stock::setPurchaseRequirement(bestellbedarfberechnen);
    output::print::druckpruefungen().checkOrderEnabling = CheckOrderEnabling;
    output::print::druckpruefungen().minimunOrderValue = MinimunOrderValue;
}

}  // namespace mivo::purchase
