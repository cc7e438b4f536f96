#pragma once

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::bookings {

// The kind a booking takes from the type of its cost centre in the project booking editor
// (2 → 9, 4 or 5 → 10, 6 → 11, 7 → 12, 8 → 13, 3 → 14); any other type keeps `art`.
int artDerKostenstelle(int kostenstellenTyp, int art);

// OK of the project booking editor `istzeit4` on the current row of the buffered booking cursor
// `alias`: a come booking sets the from-time, a go booking the to-time of the person's working
// day of its date, rounded by the general rules. A missing working day is not created and the
// booking's link to a day is never changed. The rows stay buffered for the form's one commit.
void projektbuchungUebernehmen(db::DataSession& session, const QString& alias);

}  // namespace mivo::time::bookings
