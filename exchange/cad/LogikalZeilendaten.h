#pragma once

#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::cad {

// What the construction program gave one bill-of-material line (`stueckliste_logikal`, written
// by the position import): its cut values, notches and arching for a profile, the shell for a
// sub-profile. Labels and texts in the order the view shows them.
struct LogikalZeilenwert {
    QString bezeichnung, wert;
};
struct LogikalZeilendaten {
    bool zeile = false;      // the bill-of-material line exists
    bool vorhanden = false;  // the construction program gave it data
    QString position, artikel;
    std::vector<LogikalZeilenwert> werte;
};

LogikalZeilendaten logikalZeilendaten(db::Database& db, qint64 stuid);

}  // namespace mivo::exchange::cad
