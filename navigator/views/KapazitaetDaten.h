#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::views {

// One worker of a capacity group in the week (the capacity routine's row with the names).
struct KapaWerker {
    qint64 gruppe = 0;
    qint64 person = 0;
    QString nachname, vorname;
    double kapa = 0, fehl = 0;
};
struct KapaGruppe {
    qint64 id = 0;
    QString name;
    double soll = 0;  // capacity less absence of its workers; 0 without capacity rows
};
// A booking of the week on a position of an order with a work step, in the group of the
// booking person.
struct KapaBuchung {
    QDate datum;
    qint64 person = 0, position = 0, gruppe = 0;
    double stunden = 0;
    QString auftrag, pos, arbeitsschritt;
};
// Planned hours of one worker on one target time and day; in the group of the work step. A
// booking without a plan row of its worker, day and position stands here with 0 hours.
struct KapaPlan {
    QDate datum;
    qint64 person = 0, position = 0, gruppe = 0, sollzeit = 0;
    double stunden = 0;
    QString auftrag, pos, arbeitsschritt;
};

struct Kapazitaetswoche {
    int kw = 0, jahr = 0;
    bool routineFehlt = false;  // the capacity routine is not there: no capacities
    std::vector<KapaGruppe> gruppen;  // by id
    std::vector<KapaWerker> werker;
    std::vector<KapaBuchung> buchungen;
    std::vector<KapaPlan> plan;
};

// The ISO week's Monday.
QDate wochenMontag(int kw, int jahr);
// Reads the week: the groups with the capacity routine's workers, the bookings of the week's
// day records and the day plans of the week, each worker of a plan row with the row's target
// minutes.
Kapazitaetswoche kapazitaetLaden(db::Database& db, int kw, int jahr);

}  // namespace mivo::navigator::views
