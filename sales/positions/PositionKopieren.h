#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

// `pos_kopieren(new position, source position, copy calculation, false, number given)`: the
// source position's fields (its group link included; id, document and number of the new row
// kept) and dependent rows (side row, bill of material, work steps, and the calculation when
// asked) into the new position, which the caller has appended to the session with its number.
// Works in the caller's session: the caller's save stores the copy. False with the German
// reason shown when the source is missing.
bool pos_kopieren(db::DataSession& session, qint64 neuePosition, qint64 quellPosition, bool mitKalkulation,
                  bool nummerVorgegeben);

// Buffers of the caller's session that hold the copied dependent rows: alias prefix.
inline const QString kKopiePrefix = QStringLiteral("poskopie_");

// The copy of a position's calculation onto the new position (`neu`, the caller's buffer on
// its row): the calculation article with its bill of material and set times, bound to the new
// position, and the position's calculation values. Registered by the calculation subsystem;
// it writes at once, inside the caller's transaction when there is one, and throws on failure.
// Empty: a position with a calculation is not copied with it ("Kalkulation kopieren nicht
// verfügbar").
std::function<void(db::DataSession&, qint64 quellPosition, db::Cursor& neu)>& kalkulationKopieren();

}  // namespace mivo::sales
