#pragma once

#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// One price request of a family (the requests sharing one number), as its supplier button
// shows it.
struct Anfragelieferant {
    qint64 besid = 0;
    QString name;  // the supplier's short name, else the first line of the address block
};

// `buttongroup`: the stored price requests whose number is `nummer` in full, ordered by the
// name; empty for an empty number.
std::vector<Anfragelieferant> anfrageLieferanten(db::Database& database, const QString& nummer);

}  // namespace mivo::purchase
