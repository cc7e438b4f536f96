/*
 * Checks how a list row is painted: background, strike-out, text colour, bold and italic. A
 * RowColours is made from the result set, the list type, the settings, optional colour services
 * and the current day, and is then asked for the style of one cell at a time. The column names and
 * kinds of the set decide which rules can apply, and the list type and settings switch some of
 * them on or off. The day handed in is always the fixed one below, so no result depends on the
 * clock.
 */
#include "frame/core/Constants.h"
#include "navigator/lists/RowColours.h"

#include <gtest/gtest.h>

namespace mivo::navigator::lists {
namespace {

// Background of a done row when the settings say it is not to be struck out.
const QColor kLightGreen(151, 224, 133);
// Due dates in the cases are counted from this day.
const QDate kToday(2024, 5, 15);

// An order list: number, done flag, id; rows 1 and 3 (ids 2, 4) are done.
ResultSet orders() {
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("Nr"), QStringLiteral("auf_lerledigt"), QStringLiteral("interne_id")},
                   {ColumnKind::Logical, ColumnKind::Text, ColumnKind::Logical, ColumnKind::Integer}, 3);
    rows.setRows({{false, QStringLiteral("A-1"), false, 1}, {false, QStringLiteral("A-2"), true, 2},
                  {false, QStringLiteral("A-3"), false, 3}, {false, QStringLiteral("A-4"), true, 4}});
    return rows;
}

TEST(RowColoursTest, DoneRowsStruckOrLightGreen) {
    const ResultSet rows = orders();
    struct Case {
        const char* what;
        const char* nichtstreichen;
        int row;
        bool ticked;
        bool struck;
        QColor background;
    };
    // Taken from the same constants as the application's grid, so a changed palette does not break
    // the test. Even and odd go by the record number, which is the row index plus one: row 1 is
    // record 2 and gets even, row 0 is record 1 and gets odd.
    const QColor sel = rgbColour(frame::gridselcolor), even = rgbColour(frame::gridbcolor1), odd = rgbColour(frame::gridbcolor2);
    // A tick wins over the background but not over the strike-out: row 3, done and ticked, is
    // struck on the selection colour with "0", and with "1" has the selection colour in place of
    // light green.
    const std::vector<Case> cases = {
        {"struck: done row", "0", 1, false, true, even},
        {"struck: open row, odd record number", "0", 0, false, false, odd},
        {"struck: ticked done row", "0", 3, true, true, sel},
        {"light green: done row", "1", 1, false, false, kLightGreen},
        {"light green: open row keeps its alternate colour", "1", 2, false, false, odd},
        {"light green: a ticked done row stays yellow", "1", 3, true, false, sel},
    };
    for (const Case& c : cases) {
        const RowColours colours(rows, 11, {{QStringLiteral("nichtstreichen"), QString::fromLatin1(c.nichtstreichen)}}, {}, kToday);
        // Tick, text and id column: strike-out and background belong to the whole row, not just to
        // the cell with the done flag.
        for (int column : {0, 1, 3}) {
            const CellStyle s = colours.style(c.row, column, c.ticked);
            EXPECT_EQ(s.strikeOut, c.struck) << c.what << " column " << column;
            EXPECT_EQ(s.background, c.background) << c.what << " column " << column;
        }
    }
}

// Of several fore-colour rules the last that applies is in force.
TEST(RowColoursTest, LastForeColourRuleWins) {
    ResultSet rows({QStringLiteral("Nr"), QStringLiteral("intern_sperre"), QStringLiteral("intern_status"), QStringLiteral("interne_id")},
                   {ColumnKind::Text, ColumnKind::Logical, ColumnKind::Integer, ColumnKind::Integer}, 3);
    // Row 0 is blocked with status 0, row 1 is only at status 6, row 2 is both. The status rule
    // comes after the blocking rule and sets a colour for status 0 as well, so row 0 ends up
    // black.
    rows.setRows({{QStringLiteral("1"), true, 0, 1}, {QStringLiteral("2"), false, 6, 2}, {QStringLiteral("3"), true, 6, 3}});
    const RowColours colours(rows, 11, {}, {}, kToday);
    EXPECT_EQ(colours.style(0, 0, false).foreground, QColor(0, 0, 0)) << "blocked, status 0: the status rule is in force";
    EXPECT_EQ(colours.style(1, 0, false).foreground, QColor(255, 0, 0));
    EXPECT_EQ(colours.style(2, 2, false).foreground, QColor(255, 0, 0));
}

// Each case is a list of one row with just the columns its rule looks at, so that no other rule
// gets in the way.
TEST(RowColoursTest, ColourRulesByColumn) {
    struct Case {
        const char* what;
        QStringList names;
        std::vector<ColumnKind> kinds;
        std::vector<QVariant> row;  // the id last
        // The list type takes part in the choice: the same production flag gives purple in type 11
        // and black in type 2011.
        int type;
        int column;
        // A default QColor() is invalid and means that no rule set a colour. It is not equal to
        // black, which a rule has to set.
        QColor foreground;
        bool bold = false;
        bool italic = false;
    };
    using K = ColumnKind;
    const QColor black(0, 0, 0), red(255, 0, 0), orange(255, 128, 0);
    // The limits are tested from both sides: a ticket due in 3 days is orange, in 4 days it has no
    // colour, and at 95 percent progress it has none even when 9 days late. Reminder level 2 gives
    // red 245, level 4 stops at 255. The count as text "3" is ignored because its column is of the
    // wrong kind. The case names of the catalogue type count columns from 1, so "column 2" is
    // index 1.
    const std::vector<Case> cases = {
        {"ticket overdue", {"tic_dziel", "tic_nfortschritt", "interne_id"}, {K::Date, K::Number, K::Integer}, {kToday.addDays(-1), 50, 1}, 1991, 0, red},
        {"ticket due in three days", {"tic_dziel", "tic_nfortschritt", "interne_id"}, {K::Date, K::Number, K::Integer}, {kToday.addDays(3), 50, 1}, 1991, 0, orange},
        {"ticket far off", {"tic_dziel", "tic_nfortschritt", "interne_id"}, {K::Date, K::Number, K::Integer}, {kToday.addDays(4), 50, 1}, 1991, 0, QColor()},
        {"ticket almost done: no colour", {"tic_dziel", "tic_nfortschritt", "interne_id"}, {K::Date, K::Number, K::Integer}, {kToday.addDays(-9), 95, 1}, 1991, 0, QColor()},
        {"overdue by reminder level", {"netto_fällig", "tage_überfällig", "mahnstufe", "interne_id"}, {K::Date, K::Integer, K::Integer, K::Integer}, {kToday, 5, 2, 1}, 32, 1, QColor(245, 0, 0)},
        {"overdue, high level capped", {"netto_fällig", "tage_überfällig", "mahnstufe", "interne_id"}, {K::Date, K::Integer, K::Integer, K::Integer}, {kToday, 5, 4, 1}, 32, 0, QColor(255, 0, 0)},
        {"not overdue", {"netto_fällig", "tage_überfällig", "mahnstufe", "interne_id"}, {K::Date, K::Integer, K::Integer, K::Integer}, {kToday, 0, 0, 1}, 32, 0, QColor(0, 120, 10)},
        {"call-off blue before production purple", {"intern_abruf", "intern_lprod", "interne_id"}, {K::Logical, K::Logical, K::Integer}, {true, true, 1}, 11, 0, QColor(0, 0, 255)},
        {"production purple", {"intern_abruf", "intern_lprod", "interne_id"}, {K::Logical, K::Logical, K::Integer}, {false, true, 1}, 11, 0, QColor(129, 37, 158)},
        {"production in 2011 stays black", {"intern_abruf", "intern_lprod", "interne_id"}, {K::Logical, K::Logical, K::Integer}, {false, true, 1}, 2011, 0, black},
        {"three of a kind orange", {"intern_anzahl", "interne_id"}, {K::Integer, K::Integer}, {3, 1}, 11, 0, QColor(255, 128, 64)},
        {"a text column of the name is no rule", {"intern_anzahl", "interne_id"}, {K::Text, K::Integer}, {QStringLiteral("3"), 1}, 11, 0, QColor()},
        {"main address bold", {"Firma", "intern_nansprech", "interne_id"}, {K::Text, K::Integer, K::Integer}, {QStringLiteral("X"), 0, 1}, 1, 0, QColor(), true},
        {"contact plain", {"Firma", "intern_nansprech", "interne_id"}, {K::Text, K::Integer, K::Integer}, {QStringLiteral("X"), 5, 1}, 1, 0, QColor(), false},
        {"summary row italic", {"Nr", "interne_raff", "interne_id"}, {K::Text, K::Integer, K::Integer}, {QStringLiteral("X"), 1, 1}, 11, 0, QColor(), false, true},
        {"catalogue type: column 2 bold", {"a", "b", "interne_id"}, {K::Text, K::Text, K::Integer}, {QStringLiteral("a"), QStringLiteral("b"), 1}, 777, 1, QColor(), true},
        {"catalogue type: column 1 plain", {"a", "b", "interne_id"}, {K::Text, K::Text, K::Integer}, {QStringLiteral("a"), QStringLiteral("b"), 1}, 777, 0, QColor(), false},
    };
    for (const Case& c : cases) {
        // The id is the last column in every case, so its index follows from the number of names.
        ResultSet rows(c.names, c.kinds, int(c.names.size()) - 1);
        rows.setRows({c.row});
        const CellStyle s = RowColours(rows, c.type, {}, {}, kToday).style(0, c.column, false);
        EXPECT_EQ(s.foreground, c.foreground) << c.what;
        EXPECT_EQ(s.bold, c.bold) << c.what;
        EXPECT_EQ(s.italic, c.italic) << c.what;
    }
}

// The stock issue colour is on column 9 alone; the delivery-date colour on the first date
// column, read once per row from its service, never while painting.
TEST(RowColoursTest, SingleColumnRules) {
    QStringList names;
    std::vector<ColumnKind> kinds;
    // Eight filler columns take the indexes 0 to 7, which puts ausgabe at index 8, the ninth
    // column, where the stock rule looks.
    for (int i = 0; i < 8; ++i) {
        names << QStringLiteral("c%1").arg(i);
        kinds.push_back(ColumnKind::Text);
    }
    names << QStringLiteral("ausgabe") << QStringLiteral("ist") << QStringLiteral("interne_id");
    kinds.insert(kinds.end(), {ColumnKind::Number, ColumnKind::Number, ColumnKind::Integer});
    ResultSet stock(names, kinds, 10);
    std::vector<QVariant> row(8, QString());
    row.insert(row.end(), {5.0, 3.0, 1});
    // A copy of the first row with ist raised to 5 so that it equals ausgabe, and with an id of
    // its own.
    std::vector<QVariant> even = row;
    even[9] = 5.0;
    even[10] = 2;
    stock.setRows({row, even});
    const RowColours s(stock, 7, {}, {}, kToday);
    // Issue 5 against actual 3 is orange, 5 against 5 is black, and the column beside it gets no
    // colour at all.
    EXPECT_EQ(s.style(0, 8, false).foreground, QColor(255, 128, 0));
    EXPECT_EQ(s.style(1, 8, false).foreground, QColor(0, 0, 0));
    EXPECT_FALSE(s.style(0, 7, false).foreground.isValid());

    ResultSet orders({QStringLiteral("Nr"), QStringLiteral("auf_dldate"), QStringLiteral("interne_id")},
                     {ColumnKind::Text, ColumnKind::Date, ColumnKind::Integer}, 2);
    orders.setRows({{QStringLiteral("1"), kToday, 10}, {QStringLiteral("2"), kToday.addDays(4), 20}});
    int calls = 0;
    RowColourSources sources;
    // Counts through a reference, so the calls are seen even if the sources are copied. It answers
    // red only for the id and date of row 0, which shows that both arrive from the same row;
    // 0xFF0000 has to come out as QColor(255, 0, 0).
    sources.deliveryDateColour = [&](qint64 id, const QDate& date) {
        ++calls;
        return id == 10 && date == kToday ? 0xFF0000u : 0x000000u;
    };
    const RowColours o(orders, 11, {}, sources, kToday);
    EXPECT_EQ(o.style(0, 1, false).foreground, QColor(255, 0, 0));
    EXPECT_EQ(o.style(1, 1, false).foreground, QColor(0, 0, 0));
    EXPECT_FALSE(o.style(0, 0, false).foreground.isValid()) << "only the date column";
    // Two rows, two calls, although three styles were asked for. The count is read here because
    // the objects made below get the same service.
    EXPECT_EQ(calls, 2);
    const RowColours off(orders, 11, {{QStringLiteral("LieferterminAuftragNichtAktualisieren"), QStringLiteral("1")}}, sources, kToday);
    EXPECT_FALSE(off.style(0, 1, false).foreground.isValid()) << "switched off";
    EXPECT_FALSE(RowColours(orders, 13, {}, sources, kToday).style(0, 1, false).foreground.isValid()) << "orders only";
}

TEST(RowColoursTest, NormRowsItalic) {
    ResultSet rows({QStringLiteral("Nr"), QStringLiteral("p18"), QStringLiteral("interne_id")},
                   {ColumnKind::Text, ColumnKind::Logical, ColumnKind::Integer}, 2);
    // The flag in p18 is set, yet it has an effect only together with the setting: the same row is
    // italic with toblin_din at "1" and upright without it.
    rows.setRows({{QStringLiteral("1"), true, 1}});
    EXPECT_TRUE(RowColours(rows, 11, {{QStringLiteral("toblin_din"), QStringLiteral("1")}}, {}, kToday).style(0, 0, false).italic);
    EXPECT_FALSE(RowColours(rows, 11, {}, {}, kToday).style(0, 0, false).italic);
}

}  // namespace
}  // namespace mivo::navigator::lists
