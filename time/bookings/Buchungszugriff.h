#pragma once

#include "time/bookings/Laufbericht.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::time::bookings {

// " AND "row_deleted" = <false>" for program SQL.
QString lebt(db::Database& db);
QString n(const char* feld);

// A working day as the runs read it; id 0 when it does not exist or its person is gone.
struct Tagsatz {
    qint64 id = 0;
    qint64 person = 0;
    QDate datum;
    QString von, bis;
};
Tagsatz tagsatz(db::Database& db, qint64 tagId);

// Commits the cursor's current row. A conflict with a commit of another workstation reverts
// this row (the other's values stay) and is named in the report; nothing is lost.
bool zeileSpeichern(db::Cursor& cursor, Laufbericht& bericht);

// Commits every changed row of the cursor in one commit; when another workstation changed one
// of them meanwhile, falls back to row by row, so that only the conflicting rows stay unsaved.
void zeilenSpeichern(db::Cursor& cursor, Laufbericht& bericht);

// Rounds a split factor to 4 decimals, halves away from zero.
double runden4(double wert);

}  // namespace mivo::time::bookings
