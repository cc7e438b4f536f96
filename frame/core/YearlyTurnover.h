#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::frame {

// A routine of the statistics subsystem run on one address: `getjahresumsatz` or
// `getmotorenbestand`. It works on the current row of the buffered `adresse` cursor; the run
// saves that row after both routines.
using AddressRoutine = std::function<void(db::Cursor& adresse)>;
void setYearlyTurnoverRoutines(AddressRoutine jahresumsatz, AddressRoutine motorenbestand);
// Each routine on its own, for the subsystem part that provides it.
void setJahresumsatzRoutine(AddressRoutine jahresumsatz);
void setMotorenbestandRoutine(AddressRoutine motorenbestand);
// The run needs the turnover routine; the machine-stock routine runs when it is there.
bool yearlyTurnoverAvailable();

struct YearlyTurnoverResult {
    int addresses = 0;     // addresses run
    int saved = 0;         // addresses whose changes were written
    QStringList failures;  // German, one per address that could not be saved
};

// The yearly turnover run (mode jahresumsatz): for every live address the routines, then the
// address row is saved through the session's commit (stamps and history as for any save; a
// row changed meanwhile merges or is a reported conflict). An address that fails is listed and
// the run goes on. nullopt (and nothing written) when the turnover routine is not registered.
std::optional<YearlyTurnoverResult> runYearlyTurnover(db::Database& tenant);

}  // namespace mivo::frame
