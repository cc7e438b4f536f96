/*
 * Collects the markers, row colours and legend of a finished list and hands the first two to its
 * model.
 */
#include "navigator/lists/ListDecoration.h"

#include "frame/procs/DeliveryDate.h"
#include "navigator/lists/MarkerContextLoad.h"
#include "navigator/lists/ResultTableModel.h"

namespace mivo::navigator::lists {

ListDecoration decorateList(db::Database& db, const ResultSet& rows, int typeCode, qint64 plantId,
                            const QHash<QString, QString>& settings, const QDate& today) {
    ListDecoration d;
    d.markers = loadMarkerContext(db, rows, typeCode, plantId, settings);
    RowColourSources sources;
    // The callback keeps a reference to the database, so the database has to outlive the colours.
    // `today` is copied, so every row is judged against the same day.
    sources.deliveryDateColour = [&db, today](qint64 id, const QDate& listDate) {
        return frame::color_ltermin(db, id, listDate, today);
    };
    // The absence calendar's day colours come with the working-time accounts; until then the
    // rule stays out (no hook).
    d.colours = std::make_shared<RowColours>(rows, typeCode, settings, sources, today);
    d.legend = legendButtons(typeCode);
    return d;
}

// The legend is not passed on here; the caller takes it from the decoration.
void applyDecoration(ResultTableModel& model, const ListDecoration& decoration) {
    model.setDecoration(decoration.markers, decoration.colours);
}

}  // namespace mivo::navigator::lists
