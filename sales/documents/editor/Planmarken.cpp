/*
 * Toggles the mark on the visible rows as one group: a first pass looks for a marked row, a second
 * writes the opposite of what it found.
 */
#include "sales/documents/editor/Planmarken.h"

#include "platform/db/Cursor.h"

namespace mivo::sales {

void headerclick(db::Cursor& planung) {
    const QString planen = QStringLiteral("planen");
    bool eine = false;
    for (int r = 0; r < planung.rowCount() && !eine; ++r)
        eine = planung.isVisible(r) && planung.value(r, planung.fieldIndex(planen)).toBool();
    for (int r = 0; r < planung.rowCount(); ++r)
        if (planung.isVisible(r) && planung.go(r))
            planung.setValue(planen, db::Value(!eine));
    planung.first();
}

}  // namespace mivo::sales
