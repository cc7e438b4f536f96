#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::offene {

// The key-date copies a run of the open-orders list works on (unquoted table names).
struct Kopien {
    QString belege;
    QString positionen;
};

// The position check of the follow-up documents, which sit above the receivables lists: the
// follow-up side registers it. Unregistered, the lists say "nicht verfügbar" and write nothing.
struct Positionspruefung {
    // `pos_pruefen(order, 0, 11, true)`: the order's state recomputed in the tables.
    std::function<int(db::DataSession&, qint64 auftrag)> tabellen;
    // `pos_pruefen(order, 0, 11, false, false, true)` for several orders: their positions'
    // state recomputed inside the copies only.
    std::function<int(db::Database&, const Kopien&, const std::vector<qint64>& auftraege)> stichtag;
};
void setPositionspruefung(Positionspruefung pruefung);
const Positionspruefung& positionspruefung();
inline const char* const kPruefungNichtVerfuegbar = "Die Positionsprüfung ist nicht verfügbar.";

}  // namespace mivo::sales::offene
