#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::production {

// One node of the work-step tree of a workplace or a capacity group.
struct Schrittknoten {
    qint64 id = 0;
    QString key;   // "_" and the id
    QString text;  // short name, five blanks, description
    bool markiert = false;
};

// The work steps the tree offers, from the form's buffer of `arbeitsschritte` (`schritte`, all
// steps): with a plant chosen (`werk` > 0) those filed in its work-step folders, else all; every
// step whose `feld` is `eigene`, marked, in any case. Marked first, then by id.
std::vector<Schrittknoten> schrittbaum(db::Database& db, const db::Cursor& schritte, const QString& feld, qint64 eigene,
                                       qint64 werk);

enum class Zuordnung { Geaendert, Abgelehnt, Fehlt };

// A tick (`haken`) or untick of the step's node: sets `feld` of the buffered step to `eigene`
// or 0. A step assigned elsewhere is moved only when `aendern` says yes; a step that is gone
// (here or in the database) changes nothing.
Zuordnung schrittZuordnen(db::Database& db, db::Cursor& schritte, qint64 arbid, const QString& feld, qint64 eigene, bool haken,
                          const std::function<bool()>& aendern);

// The workplace's shortcut when its name is left: the name's first character while the
// shortcut is empty.
QString arbeitsplatzKuerzel(const QString& name, const QString& kuerzel);

}  // namespace mivo::production
