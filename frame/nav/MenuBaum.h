#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::nav {

// One row of the navigator registry: a group of the group bar (empty `parent`) or a node
// with its type code, table, forms and folder type.
struct MenuBaumRow {
    int line = 0;       // line in the file, for messages
    QString key;
    QString parent;     // empty: a group of the group bar
    QString text;
    QString icon;
    int pos = 0;
    int nstatus = 0;    // type code
    int status2 = 0;    // type code of the folders; 0 = nstatus
    QString formular;   // entry form; empty = the node opens nothing
    QString form2;      // form for several marked rows
    QString showform;   // form embedded in place of the list (by its view name)
    QString formpara;   // its argument list, comma-separated
    QString table;
    QString katfield;   // id field of the table
    QString csystem;    // one character per edition, "1" = belongs to it
    QString filter;     // base condition of the list
    QString feld2;
    QString key2;
    QString structkey;  // key of a shared folder structure the type files into (empty: its own)
    QString chtml;      // start page template of a group (file in the program's html folder)
    bool lprivate = false;
    QStringList weitere;  // dependent tables, "table,field[,numberfield]"
};

// Rows read from the shipped registry with the messages about rows that were skipped.
struct MenuBaumLoad {
    std::vector<MenuBaumRow> rows;
    QStringList messages;  // German, each naming file and line
};

// Reads the registry (format in the header of menu/menubaum.csv). A bad row is skipped with
// a message; a missing or unreadable file gives a message and no rows.
MenuBaumLoad readMenuBaum(const QString& file);
MenuBaumLoad parseMenuBaum(const QString& text, const QString& sourceName);

// The rows of the running edition (csystem has "1" at nsystem+1), ordered by pos (stable).
std::vector<MenuBaumRow> menuBaumForEdition(const std::vector<MenuBaumRow>& rows, int nsystem);

// The first row of the type code, or null.
const MenuBaumRow* findType(const std::vector<MenuBaumRow>& rows, int nstatus);

}  // namespace mivo::nav
