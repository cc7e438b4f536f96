#include "navigator/lists/DetailRefresh.h"

#include "frame/text/FieldCaption.h"
#include "navigator/lists/DetailBlocks.h"

namespace mivo::navigator::lists {

QString detailCaption(const QString& column) { return frame::spaltenkopf(column); }

namespace {
DetailCall callOf(const DetailRequest& r) {
    const ResultSet* list = r.list;
    const bool listRows = list && list->rowCount() > 0;
    int type = r.typeCode;
    if (r.table.trimmed().toUpper().startsWith(QLatin1String("ANSICHT_")))
        type = -99999;  // view lists have no block
    qint64 nid = 0;
    if (listRows && r.row >= 0 && r.row < list->rowCount() && list->idColumn() >= 0)
        nid = list->id(r.row);
    return DetailCall{r, type, nid, listRows};
}
}  // namespace

bool detailOnEmptyList(const DetailRequest& r) {
    const DetailCall call = callOf(r);
    for (const DetailBlock& b : detailBlocks())
        if (!b.needsRows && b.serves && b.serves(call))
            return true;
    return false;
}

std::optional<DetailGrid> refreshgrid2(const DetailRequest& r) {
    // The position view shows the positions in the list itself.
    if (r.view2 == 2)
        return std::nullopt;
    const ResultSet* list = r.list;
    const DetailCall call = callOf(r);
    const bool listRows = call.listRows;
    const qint64 nid = call.nid;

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
        // A block's own footer buttons stand over the list totals.
        for (std::size_t i = 0; i < grid.footer.size(); ++i)
            if (!filled->footer[i])
                filled->footer[i] = grid.footer[i];
        grid = std::move(*filled);
        grid.shown = true;
    } else {
        grid.shown = false;  // no block for the list: no detail grid
    }
    finishDetail(call, grid);
    // The calendar and the working-day details go without the add-on.
    grid.addOn = grid.shown && call.typeCode != 8 && call.typeCode != -508;
    return grid;
}

}  // namespace mivo::navigator::lists
