#pragma once

#include <QDate>
#include <QHash>
#include <functional>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::production::planning {

// One worker of one capacity group in a week (`curkapa`): capacity and absence in hours.
struct Kapazitaetszeile {
    qint64 gruppe = 0;
    qint64 person = 0;
    double kapa = 0;
    double fehl = 0;
};

// The actual work of a week (`curplanung`: hours per capacity group, several rows per group
// allowed) and the hours all documents reserved in it (`curreserve`).
struct Istkapazitaet {
    std::vector<std::pair<qint64, double>> ist;
    QHash<qint64, double> reserviert;
};

// What fine and rough planning reach of the capacity subsystem and of their own dialogs. An
// empty entry is "nicht verfügbar": the page says so and shows nothing made up in its place.
struct PlanungDienste {
    // `kapazitaet(nkw, njahr, nkgr)`: the workers of the ISO week, of group `gruppe` (0 all).
    std::function<std::vector<Kapazitaetszeile>(db::Database&, int kw, int jahr, qint64 gruppe)> kapazitaet;
    // `istkapa(nkw, njahr, nkgr)`.
    std::function<Istkapazitaet(db::Database&, int kw, int jahr, qint64 gruppe)> istkapa;
    // `fehlermeldungen` over the run's conflict list `fehler`: false when the user cancelled.
    std::function<bool(db::Cursor& fehler)> konfliktliste;
    // The rough-planning dialog over `cursumsoll` (tick column first): delivery date and lead
    // time in weeks, both editable; false when cancelled.
    std::function<bool(QDate& liefertermin, int& wochen, db::Cursor& gruppen)> verteilen;
};

void setPlanungDienste(PlanungDienste dienste);
const PlanungDienste& planungDienste();

}  // namespace mivo::production::planning
