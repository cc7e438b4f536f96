#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::office {

// One stored calendar entry whose period overlaps the saved one: the columns of the list
// "Kollision" ("Datum", "Uhrzeit", "Betreff") and the entry id.
struct KollisionZeile {
    QDate datum;
    QString uhrzeit;
    QString betreff;
    qint64 id = 0;
};

// The stored calendar entries (kinds below 100, not deleted) of the owner other than `ohne`
// that overlap the period from `beginn` to `ende`. Every end counts one minute short, so an
// entry ending at 10:00 and one starting at 10:00 do not collide. Ordered by start.
std::vector<KollisionZeile> kollisionen(db::Database& db, qint64 besitzer, qint64 ohne, const QDateTime& beginn,
                                        const QDateTime& ende);

// The heading the task editor gives the list.
inline const char* const kKollisionUeberschrift = "Dieser Eintrag kollidiert mit vorhandenen Einträgen";

}  // namespace mivo::office
