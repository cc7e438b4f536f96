#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace mivo::db {
class DataSession;
}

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

// The copy of a position's calculation articles (with bill of material and set times) onto the
// new position, registered by the article subsystem; empty: a position with a calculation is
// not copied with it ("Kalkulation kopieren nicht verfügbar").
std::function<void(db::DataSession&, qint64 quellPosition, qint64 neuePosition)>& kalkulationKopieren();

}  // namespace mivo::sales
