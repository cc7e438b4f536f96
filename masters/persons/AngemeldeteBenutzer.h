#pragma once

#include <QString>
#include <QVector>

namespace mivo::db {
class Database;
class RecordLockService;
}  // namespace mivo::db

namespace mivo::masters::persons {

// One line of "Anmeldeüberwachung".
struct AngemeldeteZeile {
    QString nummer;  // person number, "*" before the own user's; empty for an instance without user
    QString name;    // login name, or the workstation without user
    bool eigene = false;
};

// The live rows of `useronline` (held by a running instance, the own ones included), newest
// first. Rows left behind by ended instances are not listed.
QVector<AngemeldeteZeile> angemeldeteBenutzer(db::Database& db, db::RecordLockService& locks, int eigenerBenutzer);

}  // namespace mivo::masters::persons
