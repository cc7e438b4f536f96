#pragma once

#include "time/Abwesenheit.h"
#include "time/Modellabfrage.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::production::dayplan {

// A day's capacity in hours: a worker's model hours less the absent hours of that day, a
// machine's model hours (machines are never absent). With a worker and a machine the machine's
// model gives the hours and the worker's absence is subtracted. Each answer is kept per object.
class Tageskapazitaet {
public:
    explicit Tageskapazitaet(db::Database& db);
    // Reads the absences of the persons for the day at once.
    void vorrat(const QList<qint64>& personen, const QDate& tag);
    double stunden(qint64 person, qint64 maschine, const QDate& tag);
    // The cap of a day plan's per-worker minutes: none without a worker and a machine.
    std::optional<double> grenzeMinuten(qint64 person, qint64 maschine, const QDate& tag);

private:
    time::Modellabfrage modelle_;
    time::Urlaubsabfrage urlaub_;
    QHash<QString, double> gemerkt_;
};

}  // namespace mivo::production::dayplan
