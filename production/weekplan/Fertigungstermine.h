#pragma once

#include <QDate>
#include <QSet>
#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::weekplan {

// The date `tage` working days (Monday to Friday, no holiday) before `von`; 0 gives `von`.
QDate werktageZurueck(const QDate& von, int tage, const QSet<QDate>& feiertage);

// `soldfert_berechnen`: the latest production date of each of the position's target times,
// backwards from the delivery date: the step with the highest `sol_npos` gets the delivery date
// less its own buffer `sol_npuffer` in working days, each earlier step the next step's date less
// its own buffer. The dates go into the session's buffers and are saved with the position.
void soldfertBerechnen(db::DataSession& session, qint64 adtid, const QDate& liefertermin);

}  // namespace mivo::production::weekplan
