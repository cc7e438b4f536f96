#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters::persons {

// One print definition with its tick for the owner: unticked = right 26 denied on "dr_<id>".
struct Druckrecht {
    qint64 id = 0;
    QString text;
    bool erlaubt = true;
};

// The print definitions with the owner's ticks; the owner is a person (> 0) or a user group
// as its negated folder id (< 0).
std::vector<Druckrecht> druckrechte(db::Database& db, int inhaber);

// The owner's denials of print definitions replaced by one per unticked definition, in one
// transaction. Empty when saved; else the German reason, and the old rows stay.
QString druckrechteSpeichern(db::Database& db, int inhaber, const std::vector<Druckrecht>& rechte);

}  // namespace mivo::masters::persons
