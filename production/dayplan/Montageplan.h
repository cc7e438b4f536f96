#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::dayplan {

// The days an assembly plan is looked at: from the planned to the latest production start,
// either of which may be a text such as "Nicht mehr möglich"; with one date the window is
// that day, with none it is empty.
struct Montagefenster {
    QDate von, bis;
    bool gueltig() const { return von.isValid() && bis.isValid(); }
};
Montagefenster montagefenster(const QString& dfert, const QString& dfert2);

struct Montagetag {
    qint64 tagid = 0;
    QDate datum;
    QString arbeitsschritt;
};

struct Montageeintrag {
    qint64 id = 0;
    QString bezeichnung, auftrag, mitarbeiter;
    QDate start, ende;
    std::vector<Montagetag> tagplaene;  // by date
};

// The assembly plan entries whose days meet the window, by start, each with its day plans.
std::vector<Montageeintrag> montageeintraege(db::Database& db, const Montagefenster& fenster);

}  // namespace mivo::production::dayplan
