#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::capacity {

// One reservation of the week's list `kapadetails`.
struct Reservierungszeile {
    QString kapagruppe, nr, kunde, betreff;
    double reserviert = 0;  // hours, 2 places
    qint64 aufid = 0;
};

// The heading "reservierte Kapazitäten für KW <kw>/<jahr>".
QString kapadetailsTitel(int kw, int jahr);
// Every reservation of the week with its order, the order's address and its capacity group;
// one missing any of them is not listed.
std::vector<Reservierungszeile> kapadetails(db::Database& db, int kw, int jahr);

}  // namespace mivo::production::capacity
