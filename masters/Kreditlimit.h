#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// The four switches of the check, read once per call so that a test or a caller states them.
struct LimitSettings {
    bool nolimit = false;           // global "nolimit": with the window requested, nothing is checked
    bool limitAenderungen = false;  // test "limitAenderungen": limit 0 counts as a limit
    bool kreditaddition = false;    // test "kreditaddition": open positions at the document value
    bool aufsum = false;            // global "aufsum": open order stock from the orders' values
};

// From the settings layers of the frame.
LimitSettings readLimitSettings();

// What the check runs with: its switches, the user's price right and the day it counts from.
struct LimitEnvironment {
    LimitSettings settings;
    bool ldarfnichtpreis = false;  // the user may not see sales prices: amounts hidden in the window
    QDate today = QDate::currentDate();
};

// The sums the check leaves its caller, each with two decimals.
struct LimitSums {
    db::Decimal aufbestand;   // open order stock
    db::Decimal offlief;      // delivered, not yet invoiced
    db::Decimal offrech;      // open invoices
    db::Decimal offgut;       // open credit notes
    std::optional<db::Decimal> aufvolumen;  // order volume; none when not requested
    db::Decimal lief_gesamt;  // total of the delivery notes
    db::Decimal rech_gesamt;  // invoices less credit notes

    // What the exposure against the limit is made of: stock + delivered + invoices - credit notes.
    db::Decimal exposure() const;
    // `aufvolumen` as the caller's variable shows it: the number, or "nicht berechnet".
    QString aufvolumenText() const;
};

// `limit(nadrid, lshow, lvolumen, naufid)`: sums what the customer owes or has on order and,
// with `lshow`, applies the skip switches and opens the window `limit` when the exposure exceeds
// the limit or the limit's validity ends within a week (waiting until it is closed). Nullopt
// when the check was skipped: the caller keeps its own values. `lvolumen` adds the order volume
// (done documents counting too); `naufid` restricts the open values to that order and the
// totals to the documents made from it. An unknown address is reported and gives sums of 0.
// Reads only.
std::optional<LimitSums> limit(db::Database& database, const LimitEnvironment& environment, qint64 nadrid,
                               bool lshow, bool lvolumen = false, qint64 naufid = 0);

// The program's call: the tenant database, the settings layers, the logged-in user's price
// right and the server's date.
std::optional<LimitSums> limit(qint64 nadrid, bool lshow, bool lvolumen = false, qint64 naufid = 0);

}  // namespace mivo::masters
