#pragma once

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::statistics {

// A condition on an entry id column with its bound values.
struct Ordnerbedingung {
    QString sql;
    QVariantList params;
};

// Restricts `idSpalte` (a qualified column) to the entries filed in the folders whose trimmed
// text equals the trimmed `ordnertext` exactly (Nord never takes Nordwest), and with
// `unterordner` also in their direct subfolders, counting only folders of the `typen`. Empty
// when `ordnertext` is blank: nothing is restricted.
std::optional<Ordnerbedingung> ordnerbedingung(db::Database& database, const QString& ordnertext, const std::vector<int>& typen,
                                               bool unterordner, const QString& idSpalte);

}  // namespace mivo::exchange::statistics
