#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::dayplan {

// One open day plan of the production plan (list −43) as its export writes it.
struct Planungszeile {
    QString auftrag, pos, arbeitsschritt, mitarbeiter;
    QDate datum, liefertermin;
    double sollzeit = 0;  // minutes per worker
    bool ueberfaellig = false;  // planned after the position's delivery date
};

// The day plans not yet done, by date, order and position.
std::vector<Planungszeile> planungsexport(db::Database& db);

}  // namespace mivo::production::dayplan
