#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}
namespace mivo::output {
class Tabellenblatt;
}

namespace mivo::time::lists {

inline const char* const kKeinUser = "Sie haben keinen User gewählt";

// The totals below the grid, each in days.
struct Planungssummen {
    double vortrag = 0;    // carried from December of the previous year
    double anspruch = 0;   // the year's entitlement
    double sonder[4]{};    // special leave by reason: move, marriage, child, bereavement
    double ueberstunden = 0;
    double unbezahlt = 0;
};
Planungssummen planungssummen(db::Database& db, qint64 person, int jahr);

// "Urlaubsplanung": twelve months by 31 days classified by the day classification, the month
// totals against entitlement and carry-over, the summary and the legend. `name` is what the
// form's choice shows.
void urlaubsplanungSchreiben(db::Database& db, output::Tabellenblatt& blatt, qint64 person, int jahr, const QString& name,
                             const QDate& heute);

}  // namespace mivo::time::lists
