#pragma once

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
    bool box1 = false;
    int filterpos = 1;             // the position filter's entry
    QDate date;                    // akt_datum
};

// The detail rows of the current list row. The builder of the detail contents is registered by
// its subsystem; without one (or when it gives nothing for the type) the detail grid stays
// hidden.
using DetailBuilder = std::function<std::optional<ResultSet>(const DetailRequest&)>;
void setDetailBuilder(DetailBuilder builder);  // empty: none
bool hasDetailBuilder();
std::optional<ResultSet> buildDetail(const DetailRequest& request);

}  // namespace mivo::lists
