/*
 * Reads and replaces the column layout of one grid as a set of rows, one per column, in the
 * columnsort table. Both directions pick their rows through keyOf, so load sees the same set that
 * save clears. Changes gather in a local data session and are written together by commitAll.
 */
#include "ui/base/ColumnLayoutStore.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::ui {

namespace F = mivo::fields;

namespace {
db::OpenSpec keyOf(int userId, const QString& form, const QString& grid, int typeCode) {
    db::OpenSpec spec;
    // The parameters below fill the four placeholders by position, so both lists must keep the
    // same order.
    spec.where = db::sqlText(u"{} = ? AND {} = ? AND {} = ? AND {} = ?", F::columnsort::col_nperid,
                             F::columnsort::col_cform, F::columnsort::col_cobject, F::columnsort::col_ntyp);
    spec.params = {userId, form.left(50).trimmed(), grid.left(100).trimmed(), typeCode};
    spec.order = F::columnsort::col_nposition;
    return spec;
}
}  // namespace

std::vector<ColumnLayout> ColumnLayoutStore::load(int userId, const QString& form, const QString& grid, int typeCode) {
    db::DataSession s(db_);
    db::Cursor& c = s.openTable(F::columnsort::kTable, {}, keyOf(userId, form, grid, typeCode));
    std::vector<ColumnLayout> out;
    for (bool ok = c.first(); ok; ok = c.next()) {
        ColumnLayout l;
        l.key = c.value(F::columnsort::col_ccaption).toString().trimmed();
        l.position = int(c.value(F::columnsort::col_nposition).toInt());
        l.width = int(c.value(F::columnsort::col_nwidth).toInt());
        l.visible = c.value(F::columnsort::col_lvisible).toBool();
        out.push_back(l);
    }
    // Sorts by the converted integer position; the stable sort leaves columns with equal positions
    // in the order the cursor gave them.
    std::stable_sort(out.begin(), out.end(), [](const ColumnLayout& a, const ColumnLayout& b) { return a.position < b.position; });
    return out;
}

void ColumnLayoutStore::save(int userId, const QString& form, const QString& grid, int typeCode,
                             const std::vector<ColumnLayout>& columns) {
    db::DataSession s(db_);
    db::Cursor& c = s.openTable(F::columnsort::kTable, {}, keyOf(userId, form, grid, typeCode));
    // The old rows are marked before the new ones are appended, otherwise this loop would reach
    // the new rows too. With an empty column list just the deletion remains, and the grid has no
    // stored layout afterwards.
    for (bool ok = c.first(); ok; ok = c.next())
        c.markDeleted();
    for (const ColumnLayout& l : columns) {
        c.append();
        c.setValue(F::columnsort::col_nperid, db::Value(userId));
        c.setValue(F::columnsort::col_cform, db::Value(form));
        c.setValue(F::columnsort::col_cobject, db::Value(grid));
        c.setValue(F::columnsort::col_ntyp, db::Value(typeCode));
        c.setValue(F::columnsort::col_ccaption, db::Value(l.key));
        c.setValue(F::columnsort::col_nposition, db::Value(l.position));
        c.setValue(F::columnsort::col_nwidth, db::Value(l.width));
        c.setValue(F::columnsort::col_lvisible, db::Value(l.visible));
    }
    s.commitAll();
}

}  // namespace mivo::ui
