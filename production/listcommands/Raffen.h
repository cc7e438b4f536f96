#pragma once

#include <QVariantMap>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::listcommands {

// `raffen`: the marked work steps of the day plan (list 41; each row as its columns by name,
// `interne_id` the day-plan row, `auftragpos`, `kunde`, `produkt`, `arbeitsschritt` its texts)
// become one combined day-plan entry: the summed target time, the first row's workers, the last
// row's date and a note of one line per step; each step points to it. Refused, with nothing
// changed, when a step is combined already or the steps' workers differ. True when combined.
bool raffen(db::DataSession& session, const std::vector<QVariantMap>& markiert);

// `raffen2` ("aufheben"): the combinations of the marked steps are dissolved: their steps point
// nowhere again and the combined entries are deleted. Refused when none or not every marked
// step is combined. True when something was dissolved.
bool aufheben(db::DataSession& session, const std::vector<QVariantMap>& markiert);

}  // namespace mivo::production::listcommands
