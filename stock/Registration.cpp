#include "stock/Registration.h"

#include "articles/bom/ZeilenDienste.h"
#include "stock/ArticleUnitWeight.h"
#include "stock/Auftragsbestand.h"

namespace mivo::stock {

void registerStockServices() {
    useArticleUnitWeight();
    // A deleted bill-of-material sub-line gives its component's bound quantity back.
    articles::bom::setZeilenDienste({[](db::DataSession& session, qint64 artikel) {
        auftragsbestand(session, readOpenOrderSettings(), artikel);
    }});
}

}  // namespace mivo::stock
