#pragma once

#include "navigator/lists/Markers.h"
#include "navigator/lists/RowColours.h"

#include <memory>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

class ResultTableModel;

// Everything the grid set-up adds to a built list besides its columns: the marker headers and
// pictures, the row colours (with the tenant's delivery-date colour of orders) and the legend.
struct ListDecoration {
    MarkerContext markers;
    std::shared_ptr<const RowColours> colours;  // refers to the rows: keep them while shown
    std::vector<LegendButton> legend;
};

ListDecoration decorateList(db::Database& db, const ResultSet& rows, int typeCode, qint64 plantId,
                            const QHash<QString, QString>& settings, const QDate& today = QDate::currentDate());
// Hands the decoration to the list's model.
void applyDecoration(ResultTableModel& model, const ListDecoration& decoration);

}  // namespace mivo::navigator::lists
