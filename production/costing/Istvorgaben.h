#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

// Manual actual and target values of a document or a position: one cost line of its own per
// cost kind (`materf` with `maf_nergid` -1 actual, -2 target), which the post-costing adds to
// what it finds itself; target labour also as a target-time row the fine planning can plan.
namespace mivo::production::costing {

using db::Decimal;

inline constexpr int kIstwerte = 1;
inline constexpr int kSollwerte = 2;
inline constexpr int kArtLohn = 1;
inline constexpr int kHoechsteArt = 6;  // kinds above have no field

// The cost type used for one cost kind: always the lowest id of its kind, so the values are
// found again however many cost types a kind has.
struct Vorgabeart {
    int art = 0;
    qint64 grp = 0;
};
// One per kind above 0, ascending by kind; empty when there is no cost type.
std::vector<Vorgabeart> vorgabearten(db::Database& db);

struct Vorgaben {
    Decimal stunden, satz, lohn;  // labour
    qint64 arbid = 0;             // the work step of the labour
    std::map<int, Decimal> betraege;  // kinds 2 to 6
};

// The stored values of (document, position, status) for the kinds.
Vorgaben vorgabenLesen(db::Database& db, qint64 nid, int nstatus, qint64 npos, const std::vector<Vorgabeart>& arten);

// Stores the values: a value not 0 (labour: hours or wage) creates or updates its row, a 0
// deletes it; target labour keeps its target-time row (hours × 60 minutes, one worker,
// quantity 1). A wage typed without hours takes its hours from the rate (refused without
// one). One transaction; empty, or the German reason nothing was stored.
QString vorgabenSpeichern(db::DataSession& session, qint64 nid, int nstatus, qint64 npos, const std::vector<Vorgabeart>& arten,
                          const Vorgaben& werte);

// The work step's charge rate for calculation valid on the day (its dated rates by the one
// rule, else its own); 0 without a step.
Decimal stundensatzAm(db::Database& db, qint64 arbid, const QDate& tag);

// wage = ROUND(hours × rate, 2)
Decimal lohnAus(const Decimal& stunden, const Decimal& satz);

}  // namespace mivo::production::costing
