#pragma once

#include "frame/menu/MenuTable.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters::persons {

// One node of the lock tree: a top-level menu (parent -1) or an entry below the node `parent`.
struct SperrKnoten {
    QString key;    // `umenu`, trimmed, upper case; empty for an entry running a command
    QString text;   // `menutext` without its first "\<"
    QString tag;    // `nr`, trimmed
    int parent = -1;
    bool menue = false;  // a top-level menu (type "D" or "A")
    bool haken = true;   // ticked: usable
};

// The owner of the locks: a person (> 0) or a user group as its negated folder id (< 0).
int sperrInhaber(int person, int gruppe);

// The tree in two passes over the menu bar rows in the order of `nr`: the menus, then the
// entries below the node whose key is their `name1` (separators and rows that cannot be
// placed are left out); the owner's stored locks untick their nodes.
std::vector<SperrKnoten> sperrBaum(db::Database& db, std::vector<frame::MenuTableRow> zeilen, int inhaber);

// A tick changed: a top-level node passes it to every node, any other node to its direct
// children (at most 1,000).
void hakenSetzen(std::vector<SperrKnoten>& baum, int knoten, bool haken);

// The owner's complete set: every unticked node, written in one transaction in place of the
// stored rows. Empty when saved; else the German reason, and the stored set is unchanged.
QString sperrenSpeichern(db::Database& db, int inhaber, const std::vector<SperrKnoten>& baum);

}  // namespace mivo::masters::persons
