#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::capacity {

// One day of the load chart (`w1` capacity, `w2` actual, `w3` planned hours, `bezeichnung`).
struct Lasttag {
    QDate tag;
    double kapazitaet = 0, ist = 0, geplant = 0;
    QString bezeichnung;
};

// The persons of the chart: the chosen worker, or every standing member of the group.
QList<qint64> auslastungPersonen(db::Database& db, qint64 werker, qint64 gruppe);
// Every live person, by id: the whole shop's load.
QList<qint64> allePersonen(db::Database& db);

// The calendar month of `datum`, day by day, summed over the persons: capacity is the model
// hours (vacation and other absences are not deducted, holidays give none), planned the
// minutes per worker / 60 of the day plans naming the person (a plan naming two of them counts
// twice), actual the hours booked by the person that day. Day plans and bookings of the month
// are read once.
std::vector<Lasttag> auslastung(db::Database& db, const QList<qint64>& personen, const QDate& datum);
// The same for the seven days of ISO week `kw` of `jahr`, Monday first (a week across two
// months reads both); empty for a week the year does not have.
std::vector<Lasttag> auslastungWoche(db::Database& db, const QList<qint64>& personen, int kw, int jahr);

}  // namespace mivo::production::capacity
