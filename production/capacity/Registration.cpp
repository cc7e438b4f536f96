/*
 * Connects the capacity calculations to the planning services, which hold them as callable
 * members. It starts from a copy of the current services and writes that back at the end, so
 * entries other than the two replaced here stay as they were.
 */
#include "production/capacity/Registration.h"

#include "production/capacity/Istkapa.h"
#include "production/capacity/Kapazitaet.h"
#include "production/planning/PlanungDienste.h"

namespace mivo::production::capacity {

void registerCapacityServices() {
    production::planning::PlanungDienste d = production::planning::planungDienste();
    d.kapazitaet = [](db::Database& db, int kw, int jahr, qint64 gruppe) { return kapazitaet(db, kw, jahr, gruppe); };
    d.istkapa = [](db::Database& db, int kw, int jahr, qint64 gruppe) {
        const Istkapa ik = istkapa(db, kw, jahr, gruppe);
        production::planning::Istkapazitaet out;
        // Hours are passed on row by row, so a group can occur several times.
        for (const Wochenarbeit& z : ik.zeilen)
            out.ist.push_back({z.kgrid, z.ist});
        out.reserviert = ik.reserve;
        return out;
    };
    production::planning::setPlanungDienste(std::move(d));
}

}  // namespace mivo::production::capacity
