#include "purchase/Registration.h"

#include "articles/ArtikelDienste.h"
#include "purchase/ArticleUnitWeight.h"
#include "purchase/Bestellmenge.h"

namespace mivo::purchase {

void registerPurchaseServices() {
    useArticleUnitWeight();
    articles::artikelDienste().bestellmengeAktualisieren = bestellmengeAktualisieren;
}

}  // namespace mivo::purchase
