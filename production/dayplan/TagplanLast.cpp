/*
 * Maps the day-plan views onto lastAufbauen, which does the work; the two functions differ in the
 * view, plant and source they pass.
 */
#include "production/dayplan/TagplanLast.h"

namespace mivo::production::dayplan {

Werkerlast tageslast(db::Database& db, const QDate& tag, Lastsicht sicht, qint64 werk) {
    return lastAufbauen(db, tag, sicht == Lastsicht::Maschinen ? Lastansicht::Maschine : Lastansicht::Person, werk);
}

Werkerlast projekttageslast(db::Database& db, const QDate& tag) {
    return lastAufbauen(db, tag, Lastansicht::Person, 0, Lastquelle::Auftraege);
}

}  // namespace mivo::production::dayplan
