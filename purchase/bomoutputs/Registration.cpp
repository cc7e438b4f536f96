#include "purchase/bomoutputs/Registration.h"

#include "purchase/bomoutputs/Materialtext.h"
#include "sales/positions/Positionsmaterial.h"
#include "schema/PositionMaterialFill.h"

namespace mivo::purchase::bomoutputs {

void registerBomOutputServices() {
    schema::setPositionMaterialFill(materialtexteFuellen);
    sales::setMaterialtextdienst([](db::Database& db, const sales::Materialquelle& q) {
        return getmat(db, Positionsmaterial{q.adt_nid, q.cmaterial, q.lmatman, q.nartid3, q.nartid2}, false, kurzAlsBasismaterial());
    });
}

}  // namespace mivo::purchase::bomoutputs
