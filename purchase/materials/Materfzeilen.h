#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::materials {

inline QString feld(const char* name) { return QString::fromUtf8(name); }

// The piece unit: the first unit (by key) of kind 4, with its packing unit (at least 1).
struct Stueckeinheit {
    qint64 id = 0;  // 0 when the catalogue has none
    int vpe = 1;
};
Stueckeinheit stueckeinheit(db::Database& db);

// A stored number as an exact decimal (0 for an empty or invalid value).
db::Decimal dezimal(const QVariant& v);

// A number as the boxes show it: the workstation's decimal sign, no grouping (so that it
// reads back the same), `dezimalen` decimals or, with -1, only those it holds.
QString zahlText(const db::Decimal& d, int dezimalen = -1);

// The number in a typed text, German ("1.234,5") or plain ("1234.5"); empty text is 0;
// nullopt when it is no number.
std::optional<db::Decimal> zahlAusText(const QString& text);

}  // namespace mivo::purchase::materials
