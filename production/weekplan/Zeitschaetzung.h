#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::production::weekplan {

// The time estimate of an order: rows of `sollzeit` owned by minus the order id, one per work
// step with the minutes of the whole order, spread over the positions into one estimate article
// each (`art_nadtid` = the position, `art_nfert` 99, "zeitschätzung").

inline constexpr int kSchaetzArt = 99;

// Why the estimate dialog does not open: a position already has a calculated article with
// target times. Shown as "Es sind bereits Positionen mit Vorgabezeiten vorhanden" /
// "Schätzung nicht möglich".
std::optional<QString> schaetzungGesperrt(db::Database& db, qint64 aufid);

// The spread, in one transaction: each position of quantity q of the order's sum S gets the
// share q / S and the unit time e / q of each estimate row e; a position of quantity 0 gets no
// rows (nothing divides by it). A sum of 0 is refused ("Die Positionen haben keine Menge") and
// nothing is written. Returns false when refused.
bool schaetzungVerteilen(db::DataSession& session, qint64 aufid);

}  // namespace mivo::production::weekplan
