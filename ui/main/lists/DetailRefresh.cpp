#include "ui/main/lists/DetailRefresh.h"

#include "ui/main/lists/DetailBlocks.h"

namespace mivo::lists {

QString detailCaption(const QString& column) {
    if (column.isEmpty())
        return column;
    return column.left(1).toUpper() + column.mid(1).toLower();
}

std::optional<DetailGrid> refreshgrid2(const DetailRequest& r) {
    // The position view shows the positions in the list itself.
    if (r.view2 == 2)
        return std::nullopt;
    const ResultSet* list = r.list;
    const bool listRows = list && list->rowCount() > 0;
    int type = r.typeCode;
    if (r.table.trimmed().toUpper().startsWith(QLatin1String("ANSICHT_")))
        type = -99999;  // view lists have no block
    qint64 nid = 0;
    if (listRows && r.row >= 0 && r.row < list->rowCount() && list->idColumn() >= 0)
        nid = list->id(r.row);
    const DetailCall call{r, type, nid, listRows};

    DetailGrid grid;
    if (list)
        listTotals(call, grid);
    if (r.suppressed || r.typeCode == -2043) {
        grid.keep = true;
        return grid;
    }
    std::optional<DetailGrid> filled;
    for (const DetailBlock& b : detailBlocks()) {
        if ((b.needsRows && !listRows) || (b.needsEntry && nid == 0) || !b.serves || !b.serves(call) || !b.build)
            continue;
        std::optional<DetailGrid> built = b.build(call);
        if (built && !filled)
            filled = std::move(built);
    }
    if (filled) {
        // A block's own footer stays where the list totals set nothing.
        for (std::size_t i = 0; i < grid.footer.size(); ++i)
            if (grid.footer[i])
                filled->footer[i] = grid.footer[i];
        grid = std::move(*filled);
        grid.shown = true;
    } else {
        grid.shown = false;  // no block for the list: no detail grid
    }
    finishDetail(call, grid);
    return grid;
}

}  // namespace mivo::lists
