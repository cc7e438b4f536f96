/*
 * Puts the week planning's date calculation into the sales position services: the set is read, one
 * callback replaced and the whole set stored back, which keeps its other members.
 */
#include "production/weekplan/Registration.h"

#include "production/weekplan/Fertigungstermine.h"
#include "sales/positions/editor/PositionDienste.h"

namespace mivo::production::weekplan {

void registerWeekPlanServices() {
    sales::PositionDienste d = sales::positionDienste();
    d.soldfertBerechnen = [](db::DataSession& session, qint64 adtid, const QDate& liefertermin) {
        soldfertBerechnen(session, adtid, liefertermin);
    };
    sales::setPositionDienste(std::move(d));
}

}  // namespace mivo::production::weekplan
