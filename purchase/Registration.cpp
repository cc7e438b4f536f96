#include "purchase/Registration.h"

#include "articles/ArtikelDienste.h"
#include "purchase/Bestellmenge.h"

namespace mivo::purchase {

void registerPurchaseServices() { articles::artikelDienste().bestellmengeAktualisieren = bestellmengeAktualisieren; }

}  // namespace mivo::purchase
