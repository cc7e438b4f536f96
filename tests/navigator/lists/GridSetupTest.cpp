/*
 * Checks how a list result is prepared for display: the current and ticked rows after a reload,
 * the caption and look of the columns, the option boxes, the saved sort and the key of the stored
 * layout. Results are built by hand with the id column given by index, or -1 for none, so no
 * database is needed. setupColumns yields one entry per result column in the same order;
 * markSortColumns then sets arrows on these entries, and ResultTableModel joins caption and arrow
 * into the header text.
 */
#include "navigator/lists/GridSetup.h"
#include "navigator/lists/ListBuild.h"
#include "frame/text/FieldCaption.h"
#include "schema/FieldCaptions.h"

#include <gtest/gtest.h>

namespace mivo::navigator::lists {
namespace {

// Rows keep the order of the ids, so a row index in the tests is the position in this vector. The
// id stands in column 2, as the last argument says.
ResultSet rowsWithIds(std::vector<qint64> ids) {
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("Nr"), QStringLiteral("interne_id")},
                   {ColumnKind::Logical, ColumnKind::Text, ColumnKind::Integer}, 2);
    std::vector<std::vector<QVariant>> cells;
    for (qint64 id : ids)
        cells.push_back({false, QString::number(id), id});
    rows.setRows(std::move(cells));
    return rows;
}

TEST(GridSetupTest, SelectionRestore) {
    const ResultSet rows = rowsWithIds({10, 20, 30});
    struct Case {
        const char* what;
        SelectionMemory memory;
        int current;
        std::vector<qint64> ticked;
    };
    // The memory holds the ticked ids, the current id, the id of the row above it and the record
    // number, counted from 1. They are tried in that order: with 25 gone, the row above, 20,
    // becomes current and ticked. If that is gone too, the first row becomes current without a
    // tick, although record number 3 would exist. The number counts only when no id is remembered:
    // 2 gives row index 1.
    const std::vector<Case> cases = {
        {"nothing remembered: first row current and ticked", {{0}, 0, 0, 0}, 0, {10}},
        {"current row kept with its ticks", {{10, 30}, 30, 20, 3}, 2, {10, 30}},
        {"deleted current row: the row above", {{25}, 25, 20, 3}, 1, {20}},
        {"current and the row above gone: first row, no tick", {{25}, 25, 15, 3}, 0, {}},
        {"record number only", {{}, 0, 0, 2}, 1, {20}},
    };
    for (const Case& c : cases) {
        const SelectionResult r = restoreSelection(rows, c.memory);
        EXPECT_EQ(r.currentRow, c.current) << c.what;
        EXPECT_EQ(r.ticked, c.ticked) << c.what;
    }
    // The picker has its own rule: a last used entry on the first row is not ticked, while one
    // further down is made current and ticked.
    EXPECT_TRUE(restorePickerSelection(rows, 10).ticked.empty()) << "lastused on the first row ticks none";
    EXPECT_EQ(restorePickerSelection(rows, 30).currentRow, 2);
    EXPECT_EQ(restorePickerSelection(rows, 30).ticked, (std::vector<qint64>{30}));
}

TEST(GridSetupTest, ColumnRules) {
    // One column for each naming rule. Several have the same kind but must be treated differently,
    // so the name decides: p3, x1 and Abruf are all logical, yet only Abruf becomes a check box.
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("p3"), QStringLiteral("intern_erledigt"), QStringLiteral("_x"),
                    QStringLiteral("auf_ckonr"), QStringLiteral("Lieferadresse_kurz"), QStringLiteral("t_12"),
                    QStringLiteral("Abruf"), QStringLiteral("x1"), QStringLiteral("erledigt"), QStringLiteral("per_cpass")},
                   {ColumnKind::Logical, ColumnKind::Logical, ColumnKind::Logical, ColumnKind::Text, ColumnKind::Text,
                    ColumnKind::Text, ColumnKind::Text, ColumnKind::Logical, ColumnKind::Logical, ColumnKind::Logical,
                    ColumnKind::Text},
                   -1);
    const std::vector<ColumnSetup> offers = setupColumns(rows, 10);
    EXPECT_TRUE(offers[0].tick);
    EXPECT_FALSE(offers[1].checkBox) << "p0 to p19 are markers";
    EXPECT_TRUE(offers[1].marker);
    EXPECT_TRUE(offers[2].hidden);
    EXPECT_TRUE(offers[3].hidden);
    EXPECT_EQ(offers[4].caption, QStringLiteral("Anfrage-Nr. (Kunde)"));
    // The caption of this column depends on the list type: 10 speaks of the inquiry, 11 of the
    // order.
    EXPECT_EQ(setupColumns(rows, 11)[4].caption, QStringLiteral("Bestell-Nr. (Kunde)"));
    EXPECT_EQ(offers[5].caption, QStringLiteral("Lieferadresse kurz"));
    // The prefix "t_" is dropped from the caption and the column gets a fixed width.
    EXPECT_EQ(offers[6].caption, QStringLiteral("12"));
    EXPECT_EQ(offers[6].fixedWidth, 30);
    EXPECT_TRUE(offers[7].checkBox);
    EXPECT_FALSE(offers[8].checkBox) << "x columns are markers";
    EXPECT_TRUE(offers[9].readOnly);
    EXPECT_TRUE(setupColumns(rows, 8)[10].hidden) << "the person list never shows the password hash";
}

// A field column is headed by the schema's caption; a field without one is carried, never headed
// by its bare name; a column set's own name shaped like a field reads with blanks.
TEST(GridSetupTest, FieldColumnsNeverShowTheirBareName) {
    // The caption provider is global to the process. It has to be installed before setupColumns
    // and taken out at the end, or later tests would see its captions.
    schema::installFieldCaptions();
    const struct {
        const char* name;
        const char* caption;  // null: hidden
    } cases[] = {{"per_ckz", "Kürzel"}, {"auf_dldate", "Liefertermin"}, {"ser_naufid", nullptr},
                 {"Typ_Motor_1", "Typ Motor 1"}, {"ums_nid", "ID"}};
    QStringList names;
    std::vector<ColumnKind> kinds;
    for (const auto& c : cases) {
        names << QString::fromUtf8(c.name);
        kinds.push_back(ColumnKind::Text);
    }
    const std::vector<ColumnSetup> columns = setupColumns(ResultSet(names, kinds, -1), 5001);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Only EXPECT checks are used in this loop: a failing ASSERT would leave the test before
        // the provider is reset.
        EXPECT_EQ(columns[i].hidden, cases[i].caption == nullptr);
        if (cases[i].caption) {
            EXPECT_EQ(columns[i].caption, QString::fromUtf8(cases[i].caption));
        }
    }
    frame::setFieldCaptionProvider(nullptr);
}

}  // namespace
}  // namespace mivo::navigator::lists

#include "navigator/lists/OptionBoxes.h"

namespace mivo::navigator::lists {
namespace {

// The boxes are addressed by number, here 1 to 5, and the same number means different things per
// list type: box 5 is credit notes in list 13 and free fields in list 11.
TEST(OptionBoxesTest, CaptionsAndRight28) {
    EXPECT_EQ(optionBoxes(1, true)[1].caption, QStringLiteral("keine Ansprechpartner"));
    EXPECT_EQ(optionBoxes(1, true)[2].caption, QStringLiteral("nur Ansprechpartner"));
    EXPECT_EQ(optionBoxes(11, true)[4].caption, QStringLiteral("nur eigene anzeigen"));
    EXPECT_EQ(optionBoxes(13, true)[5].caption, QStringLiteral("Gutschriften anzeigen"));
    EXPECT_EQ(optionBoxes(11, true)[5].caption, QStringLiteral("Freifelder anzeigen"));
    EXPECT_EQ(optionBoxes(-2062, true)[4].caption, QStringLiteral("Stücklistenartikel"));
    EXPECT_FALSE(optionBoxes(-3001, true)[1].visible);
    // The third argument alone makes box 1 of this list visible.
    EXPECT_TRUE(optionBoxes(-3001, true, true)[1].visible);
    // Without the right, "nur eigene anzeigen" is ticked and locked, so the user cannot lift the
    // limit to his own entries.
    const auto without = optionBoxes(11, false);
    EXPECT_TRUE(without[4].forcedTick);
    EXPECT_FALSE(without[4].enabled);
}

TEST(OptionBoxesTest, SavedSortSkipsUnknownColumns) {
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("Kunde"), QStringLiteral("Datum"), QStringLiteral("interne_id")},
                   {ColumnKind::Logical, ColumnKind::Text, ColumnKind::Date, ColumnKind::Integer}, 3);
    // The key "weg" names no column and is dropped without disturbing the others. The keys left
    // keep their order and take the column's own spelling, so "KUNDE" comes back as "Kunde"; the
    // direction is read in either case.
    const std::vector<SortKey> keys =
        savedSort(QStringLiteral("KUNDE,kunde,ASCENDING;weg,weg,DESCENDING;datum,datum,descending"), rows);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].column, QStringLiteral("Kunde"));
    EXPECT_FALSE(keys[0].descending);
    EXPECT_EQ(keys[1].column, QStringLiteral("Datum"));
    EXPECT_TRUE(keys[1].descending);
}

TEST(OptionBoxesTest, GermanCollationSortsUmlautsWithTheirLetters) {
    ResultSet rows({QStringLiteral("Kunde"), QStringLiteral("interne_id")}, {ColumnKind::Text, ColumnKind::Integer}, 1);
    std::vector<std::vector<QVariant>> cells;
    qint64 id = 0;
    // Sorting by character codes would give Abel, Bäcker, Zander, apfel, Ärger, so this selection
    // tells the German order from the plain one for both case and umlauts.
    for (const char* name : {"Zander", "Ärger", "apfel", "Bäcker", "Abel"})
        cells.push_back({QString::fromUtf8(name), ++id});
    rows.setRows(std::move(cells));
    rows.setSort({{QStringLiteral("Kunde"), false}});
    QStringList order;
    for (int r = 0; r < rows.rowCount(); ++r)
        order << rows.value(r, 0).toString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("Abel"), QStringLiteral("apfel"), QStringLiteral("Ärger"), QStringLiteral("Bäcker"),
                                  QStringLiteral("Zander")}));
}

}  // namespace
}  // namespace mivo::navigator::lists

#include "navigator/lists/ResultTableModel.h"

namespace mivo::navigator::lists {
namespace {

QStringList headers(const ResultTableModel& m) {
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

// Each sort key marks the first column of its name, whatever its case; planning also marks
// the group column.
TEST(GridSetupTest, SortArrows) {
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("Nr"), QStringLiteral("gruppe"), QStringLiteral("Kunde"), QStringLiteral("interne_id")},
                   {ColumnKind::Logical, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text, ColumnKind::Integer}, 4);
    struct Case {
        const char* what;
        std::vector<SortKey> sort;
        int type;
        std::vector<int> arrows;  // per column
    };
    // 1 is an ascending arrow, -1 a descending one, 0 none. Planning, type 40, adds a descending
    // mark on the group column, but a sort key on that column wins: sorted by the group itself, it
    // shows 1 and not -1.
    const std::vector<Case> cases = {
        {"none", {}, 11, {0, 0, 0, 0, 0}},
        {"two keys, names in another case", {{QStringLiteral("kunde"), true}, {QStringLiteral("NR"), false}}, 11, {0, 1, 0, -1, 0}},
        {"unknown column marks nothing", {{QStringLiteral("fehlt"), false}}, 11, {0, 0, 0, 0, 0}},
        {"planning marks the group", {{QStringLiteral("Nr"), false}}, 40, {0, 1, -1, 0, 0}},
        {"planning sorted by the group itself", {{QStringLiteral("gruppe"), false}}, 40, {0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<ColumnSetup> columns = setupColumns(rows, c.type);
        markSortColumns(columns, c.sort, c.type);
        std::vector<int> arrows;
        for (const ColumnSetup& s : columns)
            arrows.push_back(s.sortArrow);
        EXPECT_EQ(arrows, c.arrows) << c.what;
    }
    std::vector<ColumnSetup> columns = setupColumns(rows, 11);
    // The arrows have to be set before the model is built from the columns. The header is the
    // caption, a blank and the triangle; a column outside the sort shows its bare caption.
    markSortColumns(columns, {{QStringLiteral("Kunde"), true}, {QStringLiteral("Nr"), false}}, 11);
    const ResultTableModel model(rows, columns);
    const QStringList h = headers(model);
    EXPECT_EQ(h[1], QStringLiteral("Nr \u25B2"));
    EXPECT_EQ(h[3], QStringLiteral("Kunde \u25BC"));
    EXPECT_EQ(h[2], columns[2].caption);
}

// The key names the stored column layout for reading and for writing alike.
TEST(GridSetupTest, GridKey) {
    struct Case {
        int type;
        bool customFields;
        int view2;
        bool bin;
        const char* key;
    };
    // The letters follow the type in a fixed order: a for custom fields, b for the second view, c
    // for the bin. Type 2 gets neither a nor b although both apply. A changed key would no longer
    // find layouts already stored under the old one.
    const std::vector<Case> cases = {
        {214, false, 2, false, "grid214b"},
        {1414, false, 2, false, "grid1414b"},
        {214, false, 1, false, "grid214"},
        {1, true, 1, true, "grid1ac"},
        {2, true, 2, false, "grid2"},
        {11, false, 2, true, "grid11bc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gridKey(c.type, c.customFields, c.view2, c.bin), QLatin1String(c.key)) << c.type << ' ' << c.view2;
}

}  // namespace
}  // namespace mivo::navigator::lists
