#pragma once

#include "frame/nav/MenuBaum.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// One folder row (`kategorien`) as the tree needs it.
struct TreeFolder {
    qint64 id = 0;
    QString key;     // trimmed
    QString parent;  // trimmed
    QString text;
    int type = 0;
    int nart = 0;  // sub-kind
    int pos = 0;
    qint64 werid = 0;
    qint64 id2 = 0;
    qint64 fgrid = 0;
    QString filter;
    QString table;
    bool alwaysVisible = false;
};

struct TreePerson {
    qint64 id = 0;
    QString name;
    QString firstName;
};

struct TreeNamed {
    qint64 id = 0;
    QString name;
};

// One day plan of the planning window (types 41 and 4041).
struct TreeDayPlan {
    QDate date;
    qint64 order = 0;  // order id (through the position for 41, the plan's own for 4041)
    TreeNamed group;   // production group; id 0 without
    TreeNamed machine;
    std::vector<TreeNamed> workers;
};

// The current rows the tree is made of, read once per build (one query per table, never one
// per level).
struct TreeData {
    std::vector<TreeFolder> folders;
    std::vector<TreePerson> projectLeaders;      // persons leading a project of kind 777
    QSet<qint64> plannedWeeks;                   // year * 100 + week of every week plan
    std::vector<TreeDayPlan> dayPlans41;         // from Monday of last week, 22 days
    std::vector<TreeDayPlan> dayPlans4041;
    std::vector<TreeNamed> machines;
    QHash<qint64, QSet<qint64>> machineUnits;    // machine → business units of its machine folders
    std::vector<TreeNamed> capacityGroups;
    QHash<qint64, QSet<qint64>> orderFolders;    // order → folders it is filed in (type 11)
    QDate firstWorkingDay;                       // earliest working-day record; invalid: none
};

// What the build depends on besides the rows.
struct TreeContext {
    int nstatus = 0;           // picker type; 0 = main window
    int status2 = 0;           // the picker type's second type (registry status2, else nstatus)
    QString groupKey;          // main window: the chosen group
    bool favouritesGroup = false;
    int subtype = 0;           // picker sub-kind
    qint64 nkat = 0;           // picker opened for one folder
    qint64 nuserwerk = 0;      // the user's current business unit
    bool personnelDept = false;
    QDate today;
    QString restoreKey;        // selection to restore (matched case-insensitively)
    std::function<bool(const QString&)> maySee;       // right 8; empty: everything
    std::function<bool(const QString&)> isFavourite;  // "Favoriten"
    std::function<bool(const QString&)> expanded;     // expand state; empty: expanded
    std::function<QString(const QString& key, const QString& fallback)> global;  // getglobsetting
};

enum class NodeKind { Registry, Folder, Computed };

struct TreeNode {
    QString key;
    QString text;
    QString tag;
    QString icon;
    QString selectedIcon;
    int parent = -1;  // index into TreeBuild::nodes
    NodeKind kind = NodeKind::Registry;
    int subKind = 0;  // folders: kat_nart, 0 when always visible
    bool expanded = true;
    QString statusText;
};

struct TreeBuild {
    std::vector<TreeNode> nodes;  // parents before children
    int selected = -1;
};

// The tree of a group (main window) or a picker type: registry, folder and computed nodes,
// then the post-pass (rights, sub-kinds, favourites, expand state, selection).
TreeBuild buildTree(const std::vector<nav::MenuBaumRow>& registry, const TreeData& data, const TreeContext& ctx);

// Reads the rows a build needs, for the registry rows that take part.
TreeData loadTreeData(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, QDate today);

// The group key a registry row belongs to: its topmost ancestor (itself for a group).
QString mainParentOf(const std::vector<nav::MenuBaumRow>& registry, const nav::MenuBaumRow& row);

// Week rules of the computed nodes.
QDate startSunday(QDate today);  // the Sunday four weeks before the end of the current week
// Year shown for a planning week ending on `sunday`: the Sunday's year, except that week 52
// or 53 ending after today (below folders, `belowFolder`) or today or later (below the
// registry node) takes the current year.
int planningWeekYear(QDate sunday, QDate today, bool belowFolder);
// First and last day of a month of working days (type 26), `monthsBack` months before the
// current one; `letztmonat` "2" with `letzttag` > 0 starts on the day after letzttag.
std::pair<QDate, QDate> workingMonth(QDate today, int monthsBack, const QString& letztmonat, int letzttag);

}  // namespace mivo::navigator
