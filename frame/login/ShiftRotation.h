#pragma once

#include <QDate>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

struct ShiftRotationResult {
    bool due = false;  // a working-time model has its change day this week by now
    int rotated = 0;   // persons moved on by this call
};

// The weekly shift change, run at every interactive start. A person rotates at most once per
// ISO week; the shift row is keyed by person, ISO week and ISO week-year (30 December in week
// 1 belongs to the next year's week 1). A person whose last week number is this week's but
// who has no shift row of this week-year rotated a year ago and rotates. Runs in one
// transaction, and a person row is only moved on while its version is the one read, so
// simultaneous starts rotate each person once.
ShiftRotationResult rotateShifts(db::Database& db, const QDate& today);

// The shift after `current` in the cycle 1, 2, 3: at most three steps, stopping at the first
// shift with a model; when none has one the shift stays as it was.
int nextShift(int current, const int models[3]);

}  // namespace mivo::frame
