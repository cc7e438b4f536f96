#pragma once

#include "navigator/lists/DetailGrid.h"
#include "navigator/lists/FolderFilter.h"
#include "navigator/lists/ResultSet.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// What the detail builder (refreshgrid2) gets for one rebuild of the detail grid.
struct DetailRequest {
    db::Database* db = nullptr;
    int typeCode = 0;
    QString nodeKey;
    int page = 1;                  // the active detail page (1-based)
    int view2 = 1;
    const ResultSet* list = nullptr;
    int row = -1;                  // the current list row
    std::vector<qint64> ticked;    // ticked list entries
    bool mainWindow = true;
    bool multiChoice = false;      // lmulti: a picker with multiple choice
    bool box1 = false;
    int filterpos = 1;             // the position filter's entry
    QDate date;                    // akt_datum
    int year = 0;                  // akt_jahr: the navigator's year (0: the year of today)
    // The list's folder choice (akt_kat and the marks of the tree): the folder restriction of
    // the detail documents; folderId 0 restricts nothing.
    qint64 folderId = 0;
    FolderChoice folders;
    int folderType = 0;            // the folders' type (status2, else the type code)
    bool folderEntryType = true;   // a single folder counts only links of that entry type
    QString table;                 // akt_tabelle: "ANSICHT_…" names a view list
    int subtype = 0;               // the picker's sub-type
    bool suppressed = false;       // lnogridrefresh2: the list is being rebuilt
    int userId = 0;                // the logged-in user (nuserlogin), for what a block writes
    bool salesPrices = true;       // not ldarfnichtpreis
    bool purchasePrices = true;    // not ldarfnichtekpreis
    QDate today;                   // invalid: the current date
    // Makes a person the navigator's current user (akt_nuser, nuser); 0: none.
    std::function<void(qint64)> chooseUser;
    // Global settings (key, default, section); empty: the settings files.
    std::function<QString(const QString&, const QString&, const QString&)> setting;
};

// The detail grid of the current list row and the footer it sets. The builder (refreshgrid2) is
// registered by registerDetailServices(); without one (or when it gives nothing) the detail
// grid stays hidden.
using DetailBuilder = std::function<std::optional<DetailGrid>(const DetailRequest&)>;
// `emptyList` tells which requests are built on a list without rows (or without a current
// row); the others give nothing there.
void setDetailBuilder(DetailBuilder builder, std::function<bool(const DetailRequest&)> emptyList = {});  // empty: none
bool hasDetailBuilder();
std::optional<DetailGrid> buildDetail(const DetailRequest& request);

}  // namespace mivo::navigator::lists
