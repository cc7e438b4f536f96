#pragma once

#include <QString>
#include <QVariant>

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// Whether a main address holds the customer number (both sides trimmed, exact).
bool kundenNummerVergeben(db::Database& db, const QString& nummer);

// The customer number a new address shows before its save: the next number of the range of
// `ckey`, not used up. A number a main address already holds is consumed and the next one is
// asked for. The search makes at most one pass: it ends when a number comes round again, when
// the range refuses (its end), or after as many steps as main addresses hold numbers, so a
// range whose every number is taken gives an empty text instead of looping. Empty as well when
// no range applies to the key. `zentrale` is the branch value of the mask's Z run.
QString vorlaeufigeKundenNummer(db::Database& db, const QString& ckey, const QVariant& zentrale);

}  // namespace mivo::masters
