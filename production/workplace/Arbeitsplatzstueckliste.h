#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::workplace {

struct Arbeitsplatz {
    qint64 id = 0;
    QString bezeichnung;
};
// Every workplace, by sort number and name.
std::vector<Arbeitsplatz> arbeitsplaetze(db::Database& db);
// The workplace of a person (per_naplid); 0 when none is set.
qint64 arbeitsplatzVon(db::Database& db, qint64 person);

// One line of an order's bill of material, as the workplace reads it.
struct Arbeitsplatzzeile {
    qint64 tagplan = 0;
    QString auftrag;       // the order's number
    QString position;      // the sales position
    QString arbeitsschritt;
    QString teil;          // drawing number
    QString bezeichnung;
    double menge = 0;
    bool erledigt = false;
};

// The bill-of-material lines of the positions that the day plans of that day plan on the
// workplace's work steps, by plan order, position and line. `nurOffene`: lines not yet done.
std::vector<Arbeitsplatzzeile> arbeitsplatzZeilen(db::Database& db, qint64 arbeitsplatz, const QDate& tag, bool nurOffene);

}  // namespace mivo::production::workplace
