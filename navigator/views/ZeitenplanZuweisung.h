#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::views {

// A tick or untick of a person in the worker choice of a sales position.
struct Zuweisung {
    qint64 position = 0;
    qint64 person = 0;
    bool angehakt = false;
    qint64 planzeile = 0;  // the detail row's day-plan row; 0 = none
};

struct Zuweisungsergebnis {
    qint64 planzeile = 0;  // the row assigned or parked (0: nothing written)
    QString fehler;        // German; empty on success
};

// `zuweisen`: assigns the person to the position through a day-plan row, or parks that row by
// negating both ids. Without a row of its own the parked row of position and person is
// reused, else (for a tick) a new row is appended; an untick without any row writes nothing.
// One commit with the standard hooks.
Zuweisungsergebnis zuweisen(db::Database& db, const Zuweisung& z, int userId);

}  // namespace mivo::navigator::views
