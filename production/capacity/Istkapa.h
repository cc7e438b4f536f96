#pragma once

#include <QHash>
#include <QtGlobal>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::capacity {

// One row of `curplanung`: a planning row of the week with one work step of its position.
struct Wochenarbeit {
    qint64 plaid = 0;    // pla_nid
    qint64 adtid = 0;    // pla_nadtid
    double menge = 0;    // pla_nmenge
    int kw = 0;          // pla_nkw
    qint64 arbid = 0;    // ist_narbid
    qint64 kgrid = 0;    // arb_nkgrid
    double ist = 0;      // hours
};

struct Istkapa {
    std::vector<Wochenarbeit> zeilen;
    QHash<qint64, double> reserve;  // `curreserve`: group -> reserved hours
};

// `istkapa(nkw, njahr, nkgr)`: one row per planning row of the ISO week and work step of its
// position's target times (its own and those of its calculation article), and one per step
// booked on the position that week without a target time. `ist` is the week's booked hours of
// kind 2 on position and step; when a position has several planning rows in the week they go
// to its first, so that no hour counts twice. `reserve` sums the week's reservations
// (`krs_nzeit` minutes / 60) per group. With `gruppe` above 0 only that group's rows.
Istkapa istkapa(db::Database& db, int kw, int jahr, qint64 gruppe = 0);

}  // namespace mivo::production::capacity
