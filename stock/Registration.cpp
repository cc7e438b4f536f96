#include "stock/Registration.h"

#include "articles/ArtikelDienste.h"
#include "articles/bom/ZeilenDienste.h"
#include "stock/ArticleUnitWeight.h"
#include "stock/Auftragsbestand.h"
#include "stock/Bestellmenge.h"

namespace mivo::stock {

void registerStockServices() {
    useArticleUnitWeight();
    articles::artikelDienste().bestellmengeAktualisieren = bestellmengeAktualisieren;
    // A deleted bill-of-material sub-line gives its component's bound quantity back.
    articles::bom::setZeilenDienste({[](db::DataSession& session, qint64 artikel) {
        auftragsbestand(session, readOpenOrderSettings(), artikel);
    }});
}

}  // namespace mivo::stock
