#pragma once

#include <QDate>
#include <QtGlobal>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::sales {

// The week and year of one week column of the rough-planning grid.
struct Kapawoche {
    int kw = 0;
    int jahr = 0;
};
// The week column of a day: its ISO week with the ISO week-year (frame::kalenderwoche), the key
// every reader and writer of `kapares` shares.
Kapawoche kapawoche(const QDate& tag);

// `kapa_speichern`: the capacity reservations entered in the rough-planning grid `curkapauf`
// (group name first, one column per week in hours, the group key `krs_nkgrid` last; `wochen`
// names the week columns in order) go to `kapares` of document `naufid`. A cell of n hours
// stores n × 60 minutes (the week's row made when missing), 0 deletes the week's row, an empty
// cell leaves it. All cells in one transaction, a failure writes none; the grid keeps its row.
void kapaSpeichern(db::DataSession& session, qint64 naufid, db::Cursor& curkapauf, const std::vector<Kapawoche>& wochen);

}  // namespace mivo::sales
