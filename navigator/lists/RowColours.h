#pragma once

#include "navigator/lists/ResultSet.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::navigator::lists {

// How one cell of the list is painted; an invalid colour is the grid's default.
struct CellStyle {
    QColor background;
    QColor foreground;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
};

// Colours that need other services. An unset hook leaves its rule out.
struct RowColourSources {
    // `color_ltermin`: 0xRRGGBB of an order's delivery date (entry id, the row's date).
    std::function<unsigned(qint64 id, const QDate& listDate)> deliveryDateColour;
    // The day colour of the absence calendar (person, day); nullopt: none.
    std::function<std::optional<unsigned>(qint64 person, const QDate& day)> absenceDayColour;
};

// The row-colour rules of a list: each applies when the list has its column with its kind;
// of several rules on one property the last that covers the cell is in force. Colours that
// need the database are read once here, never while painting.
class RowColours {
public:
    RowColours(const ResultSet& rows, int typeCode, const QHash<QString, QString>& settings, const RowColourSources& sources = {},
               const QDate& today = QDate::currentDate());

    CellStyle style(int row, int column, bool ticked) const;

private:
    enum class Property { Background, Foreground, Bold, Italic, StrikeOut };
    struct Rule {
        Property property;
        int column;  // -1: all columns
        std::function<QVariant(int row, bool ticked)> value;  // QColor or bool; invalid: no colour
    };
    void add(Property p, int column, std::function<QVariant(int, bool)> value);
    int column(const QString& name, ColumnKind kind) const;

    const ResultSet& rows_;
    std::vector<Rule> rules_;
    std::vector<unsigned> precomputed_;  // per row: delivery-date colour (rules 15, 16)
    std::vector<std::optional<unsigned>> dayColours_;
};

QColor rgbColour(unsigned rgb);

}  // namespace mivo::navigator::lists
