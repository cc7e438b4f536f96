#pragma once

#include "navigator/lists/FolderFilter.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// Everything one list build reads: the node, its registry row, the folder marks, the option
// boxes and view, the user's rights and the settings that change a list.
struct ListRequest {
    db::Database* db = nullptr;
    int typeCode = 0;
    QString nodeKey;
    QString nodeText;
    QString table;
    QString idField;
    qint64 folderId = 0;
    std::optional<QString> nodeCondition;  // field 6 of the tag
    // Registry row (empty when the node has none).
    QString registryKey;
    QString registryFilter;
    QString showForm;       // showform: the form embedded in place of the list
    QString formPara;       // formpara: its arguments
    QString registryForm;   // formular: for views their name ("zeitenplan", "zeitenplan2", "kapazitaet")
    QString startPage;      // chtml of a group chosen without a node: its start page template
    int folderType = 0;     // status2; 0 = the type code
    QString folderField;    // feld2; empty = the id field
    FolderChoice folders;
    std::array<bool, 6> box{};  // option boxes 1 to 5 (index 0 unused)
    int view2 = 1;              // 1 documents, 2 positions
    std::optional<std::vector<qint64>> noteFilter;  // akt_cfilter5: only these entries
    bool deletedView = false;
    QString extfilter;
    bool rebuild = false;  // lsearch: the list shown is built again (search, filters, refresh), not a node click
    QString numberText;    // the list window's number box
    bool priceVisible = true;      // not ldarfnichtpreis
    bool purchasePriceVisible = true;  // not ldarfnichtekpreis
    bool postCostingRight = false; // right 27 on the node key
    bool right28 = true;           // right 28 on the node key: option box 4 may be changed
    bool allNestingJobs = true;    // right 89 on the node key: every nesting job, not only released ones
    int userId = 0;
    int taskUser = 0;       // nuser: whose tasks a task list shows; 0 = the logged-in user
    int calendarView = 0;   // kalview; 5 lists tasks without the date window
    QDate date;             // akt_datum
    int pickerSubtype = 0;  // the picker's subtype (0 in the main window)
    bool picker = false;    // nstatus not 0: the list window is a picker
    int plant = 0;                     // akt_nwerid: the plant whose production groups the week plan shows
    QString parentForm = QStringLiteral("nix");  // cparentform: the form that opened the picker
    QString selectChar;     // letter filter of the address list: "1" all, "2" digits, else the letter
    QString firm;           // cfirma
    // Global and test settings by name; a missing one reads as its default.
    QHash<QString, QString> settings;

    QString setting(const QString& key, const QString& fallback = QStringLiteral("0")) const {
        return settings.value(key, fallback);
    }
    bool on(const QString& key) const { return setting(key) == QStringLiteral("1"); }
};

}  // namespace mivo::navigator::lists
