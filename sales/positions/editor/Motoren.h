#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// The motor choice of page "Motor-ID": an empty entry (-1), then one entry per flex row of
// the customer's address, its text built from the flex fields 58, 61, 62 and 66.
QVector<MotorEintrag> motoren(db::Database& database, qint64 kunde);

// The entry the stored `adz_nmotorid` selects: -1 for an empty, 0 or unlisted motor.
qint64 motorAuswahl(const QVector<MotorEintrag>& liste, qint64 gespeichert);

}  // namespace mivo::sales
