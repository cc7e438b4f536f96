#pragma once

#include "time/Modellabfrage.h"

#include <QDate>
#include <QList>
#include <QSet>

namespace mivo::db {
class Database;
}

namespace mivo::production::capacity {

// The working hours the models give persons and machines on the days of a period, for runs
// over many of them: a person with a shift override in the period is asked through `wotag`
// day by day, every other person and every machine through the model's rows, read once per
// model. A holiday (day kind 9, without sign) gives no hours, whatever its row holds.
class Modellstunden {
public:
    Modellstunden(db::Database& db, const QDate& von, const QDate& bis, const QList<qint64>& personen);
    double person(qint64 person, qint64 eigenesModell, const QDate& tag);
    double maschine(qint64 modell, const QDate& tag);

private:
    static double stunden(int art, const time::Tagzeile& zeile);
    double ausModell(qint64 modell, const QDate& tag);

    time::Modellabfrage abfrage_;
    QSet<qint64> mitSchicht_;
};

}  // namespace mivo::production::capacity
