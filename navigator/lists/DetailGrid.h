#pragma once

#include "navigator/lists/ResultSet.h"

#include <QHash>
#include <QPair>
#include <array>
#include <optional>
#include <vector>

namespace mivo::navigator::lists {

// How a detail column shows its cells: as text, or as a picture chosen by the value.
enum class DetailPicture {
    None,
    RedGreen,   // green ball when true, red otherwise
    Certificate,// a number: 4 orange and green, 3 green, 2 red, other values empty
    Tick,       // tick when true, empty otherwise
    FreeBall,   // a free status ball of the position (green / red, opaque)
    StageBall,  // a production stage (green / red)
    File,       // the value names a picture file (a drawing), scaled into the cell
};

struct DetailColumn {
    QString name;     // the result column
    QString caption;  // the header
    QString toolTip;
    DetailPicture picture = DetailPicture::None;
    bool centred = false;
    int width = 0;           // pixels; 0: fitted to the contents
    bool multiLine = false;  // the whole text, wrapped, in every row
};

// A block's style of one detail row.
struct DetailRowStyle {
    bool red = false;
    bool darkRed = false;  // (128, 0, 0)
    bool bold = false;
    bool struck = false;
};

// Whose price right shows a block's line totals (`gp`, `offen`) in the footer.
enum class DetailPrices { Sales, Purchase };

// One build of the detail grid: what a block fills, completed by the common end.
struct DetailGrid {
    DetailGrid() = default;
    // A block's rows under the standard binding, all columns shown.
    DetailGrid(ResultSet r) : rows(std::move(r)) {}  // NOLINT(google-explicit-constructor)

    // Filled by the block.
    ResultSet rows;
    int hiddenTail = 0;                              // the last columns carry ids and flags, never shown
    QHash<QString, QString> captions;                // headers other than the standard caption, by column name
    std::vector<DetailRowStyle> rowStyles;           // empty, or one per row
    DetailPrices linePrices = DetailPrices::Purchase;
    bool openIsAmount = true;                        // false: `offen` holds quantities and is never summed
    bool stageBalls = false;                         // the production stages are switched on
    QHash<qint64, QPair<QString, QString>> stages;   // stage id -> short name, name
    QHash<QString, std::vector<bool>> redCells;      // by column name: red or black per row, over the row's colour
    QHash<QString, DetailColumn> looks;              // by column name: a block's picture, width or wrapping
    QString pictureFallback;                         // File columns: the picture of a row without a file
    int rowHeight = 0;                               // pixels; 0: one line of the grid's font
    bool keepCurrent = false;                        // the row current before the rebuild stays current

    // Set by the frame and the common end.
    bool shown = true;   // false: the grid is hidden (no block for the list, position view)
    bool keep = false;   // the grid keeps what it shows; only the footer changes
    std::vector<DetailColumn> columns;               // the shown columns in order
    int overdueColumn = -1;                          // the column coloured red per row in `overdue`
    std::vector<bool> overdue;
    bool alternate = true;                           // light grey and white rows
    std::array<std::optional<QString>, 6> footer;    // sum1 to sum6: nullopt keeps, empty hides
    QString status;                                  // a note for the status bar
    bool addOn = false;                              // the grid add-on (search, filter, columns) attached

    // The look of page and calendar blocks.
    std::array<QString, 6> footerPictures;           // the picture of a footer button the block sets
    int memoColumn = -1;                             // a shown column drawn as a multi-line box
    int memoWidth = 450;
    bool cellSelection = false;                      // a click selects a cell, not the row
    bool dayColours = false;                         // day columns i01..i31: the value is the cell's colour (RGB)
    int firstColumnWidth = 0;                        // the month or person column of a calendar (grey, bold)
    std::optional<bool> yearControls;                // true: year buttons shown, month chooser hidden; false: all hidden
};

// The standard caption of a detail column: the column's name as words, the first letter upper
// case, the rest lower case ("Preisänderung am", "Ek", "poslv" -> "Pos. lt. LV").
QString detailCaption(const QString& column);

}  // namespace mivo::navigator::lists
