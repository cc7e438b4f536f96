#pragma once

#include "ui/main/lists/DetailGrid.h"
#include "ui/main/lists/ResultSet.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::lists {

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
    QString table;                 // akt_tabelle: "ANSICHT_…" names a view list
    int subtype = 0;               // the picker's sub-type
    bool suppressed = false;       // lnogridrefresh2: the list is being rebuilt
    bool salesPrices = true;       // not ldarfnichtpreis
    bool purchasePrices = true;    // not ldarfnichtekpreis
    QDate today;                   // invalid: the current date
    // Global settings (key, default, section); empty: the settings files.
    std::function<QString(const QString&, const QString&, const QString&)> setting;
};

// The detail grid of the current list row and the footer it sets. The builder (refreshgrid2) is
// registered by registerDetailServices(); without one (or when it gives nothing) the detail
// grid stays hidden.
using DetailBuilder = std::function<std::optional<DetailGrid>(const DetailRequest&)>;
void setDetailBuilder(DetailBuilder builder);  // empty: none
bool hasDetailBuilder();
std::optional<DetailGrid> buildDetail(const DetailRequest& request);

}  // namespace mivo::lists
