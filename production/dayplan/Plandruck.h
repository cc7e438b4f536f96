#pragma once

#include "platform/report/Rows.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::expr {
struct CallContext;
class Value;
}

namespace mivo::production::dayplan {

// A row of the day-plan list as the print reads it: the day plan and its work-step text.
struct Tagesplanzeile {
    qint64 id = 0;
    QString arbeitsschritt;
};

// The rows of the report `tagesplan2`: one per day plan and assigned worker, first every day
// plan's worker in slot 1, then slots 2 to 4; a day plan without workers gives none. Each row
// holds the day plan's fields, the order number, customer, work step, position number, text and
// QA flag, the linked week plan's fields (empty without one) and the worker's fields. Day plans
// whose position, order or customer is missing are not printed.
report::Rows tagesplanDaten(db::DataSession& session, const std::vector<Tagesplanzeile>& liste);

// The print program `tagesplan2` of a print definition: every row of the run's list `curerg`
// (ticked or not) into the report `tagesplan2` with the run's output choices.
expr::Value tagesplanBefehl(const expr::CallContext& call);

}  // namespace mivo::production::dayplan
