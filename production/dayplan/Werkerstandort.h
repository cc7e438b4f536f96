#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::dayplan {

// The engine site of the positions the board plans: the first position with an extension
// record names, through its engine row's flex value 62, the site address. `gefunden` is false
// when no position has an extension record (the worker tree stays unrestricted).
struct Werkerstandort {
    bool gefunden = false;
    qint64 adrid = 0;                          // the site address; 0 when the engine has none
    QString text = QStringLiteral("Bundesland");  // its federal state, or "Kein Standort"
};
Werkerstandort motorStandort(db::Database& db, const std::vector<qint64>& positionen);

}  // namespace mivo::production::dayplan
