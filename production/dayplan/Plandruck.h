#pragma once

#include "platform/report/Rows.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Cursor;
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

// The rows of the report `wochenplan5` before the pick: one per row of the week-plan list and
// target time of the position's article (`arbeitsschritt` the work step's short name, or
// "keine Angabe" for an article without one), each with every column of the list row.
struct Wochenplandaten {
    QStringList spalten;
    std::vector<std::vector<expr::Value>> zeilen;
    QStringList schrittJeZeile;
    QStringList schritte;  // distinct, in the order they first come
    int kw = 0, jahr = 0;  // of the list's current row
};
Wochenplandaten wochenplanDaten(db::DataSession& session, const db::Cursor& liste);
// The rows of the picked work steps, by work step and then delivery date.
report::Rows wochenplanZeilen(const Wochenplandaten& daten, const QSet<QString>& gewaehlt);
// The pick list of work steps; nullopt when cancelled.
using Schrittwahl = std::function<std::optional<QSet<QString>>(db::DataSession& session, const QStringList& schritte)>;

// The print program `wochenplan`: the week-plan list `curerg`, the picked work steps, the report
// `wochenplan5` with the runner's defaults and the week as `nkw` and `njahr`. Nothing is printed
// when the pick is cancelled.
expr::Value wochenplanBefehl(const expr::CallContext& call, const Schrittwahl& wahl);

// The print program `tagesplan2` of a print definition: every row of the run's list `curerg`
// (ticked or not) into the report `tagesplan2` with the run's output choices.
expr::Value tagesplanBefehl(const expr::CallContext& call);

}  // namespace mivo::production::dayplan
