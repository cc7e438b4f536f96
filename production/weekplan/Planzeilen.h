#pragma once

#include <QVariantMap>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::production::weekplan {

// One planning row: one position in one week for one production group.
struct Planzeile {
    qint64 id = 0;
    qint64 adtid = 0;
    int kw = 0;
    int jahr = 0;
    double menge = 0;
    double wert = 0;
    int proz = 0;
    qint64 fgrid = 0;
    double ist = 0;
    double wert2 = 0;
    double wert3 = 0;
    int proz2 = 0;
    bool erledigt = false;
};

// The live planning rows of a position, in key order.
std::vector<Planzeile> zeilenDerPosition(db::Database& db, qint64 adtid);
// The live planning rows of the positions, in key order.
std::vector<Planzeile> zeilenDerPositionen(db::Database& db, const std::vector<qint64>& adtids);
// One live row; id 0 when there is none.
Planzeile zeileLesen(db::Database& db, qint64 plaid);
// The fields a planning row writes (all but its key).
QVariantMap zeilenwerte(const Planzeile& z);
// Stores the row: a new one (id 0) gets its key, an existing one is written by key.
void zeileSpeichern(db::DataSession& session, Planzeile& z);

// The position's figures the planning reads.
struct Positionswerte {
    qint64 id = 0;
    qint64 aufid = 0;
    double menge = 0;
    double preis = 0;
    double gefertigt = 0;
};
// Id 0 when the position does not exist.
Positionswerte positionLesen(db::Database& db, qint64 adtid);

}  // namespace mivo::production::weekplan
