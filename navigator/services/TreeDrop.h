#pragma once

#include "navigator/services/EntryMove.h"

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// What a drop of list rows on a tree node does, by the list's type code.
struct DropDecision {
    enum Kind { Nothing, Grobplan, Plan, Move, Refuse } kind = Nothing;
    int week = 0;
    int year = 0;
    int group = 0;
    qint64 folder = 0;
};

// The number after `marker` in a tag (the digits that follow it), 0 when absent.
int numberAfter(const QString& tag, const QString& marker);

// Without a node nothing happens; 9777/-9777 plan capacity weeks ("grobplan"), 40 plans
// positions into a week ("plan"), anything else moves into the node's folder when it is a
// folder of the list's type (`folderType` of its id, 0 when there is none), else refuses.
DropDecision dropDecision(int listType, bool hasNode, const QString& nodeTag, const std::function<int(qint64)>& folderType);

// Runs the decision: the subsystem forms, the move of every dropped entry in one transaction,
// or "Hierhin verschieben nicht möglich". True when entries were moved.
bool runDrop(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, const DropDecision& decision, int listType,
             qint64 shownFolder, const std::vector<MoveEntry>& entries, int userId);

// The type of a live folder, 0 when there is none.
int folderTypeOf(db::Database& db, qint64 folderId);

}  // namespace mivo::navigator
