#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::output {

struct Stamp {
    QString name;  // ste_ckbez
    QString file;  // ste_cdatei
};

// The stamps of the stamp menu: live rows whose owner is 0 (everybody) or the user, in key order.
std::vector<Stamp> stampsFor(db::Database& db, int user);

}  // namespace mivo::output
