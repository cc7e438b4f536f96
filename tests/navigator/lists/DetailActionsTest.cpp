/*
 * Checks what clicks on a detail grid lead to, without a window or a database: the form a double
 * click opens and its arguments, the buttons a single click sets, the ticks left after a mouse
 * release and the action of a sum button. The functions under test take a result set, a row and a
 * type code, partly through a context of rights and switches, and return a description of what
 * should happen. Most cases therefore are table rows that compare such a description with the
 * expected one.
 */
#include "navigator/lists/DetailActions.h"

#include <gtest/gtest.h>

namespace mivo::navigator::lists {
namespace {

// One detail row carrying every id column the dispatch reads.
ResultSet detailRow() {
    // The ids run 31, 41, 51 and so on and no value occurs twice, so a form that is handed the
    // wrong column shows up at once.
    const QStringList names{"adt_nid", "bdt_nid", "tag_nid", "adr_nid", "auf_nid", "nr", "interne_aufid", "art_nid", "bes_nid",
                            "sol_nid", "interne_id", "interne_plaid", "interne_arbid", "menge", "te", "tr", "interne_solid",
                            "interne_adtid", "kalk"};
    std::vector<ColumnKind> kinds(std::size_t(names.size()), ColumnKind::Integer);
    // Positions 13 to 15 are menge, te and tr, which carry fractions. A name inserted before them
    // moves these indexes.
    kinds[13] = kinds[14] = kinds[15] = ColumnKind::Number;
    // With -1 the set has no row id column, so the dispatch has to find its ids by column name.
    ResultSet rows(names, kinds, -1);
    rows.setRows({{31, 41, 51, 61, 71, 81, 91, 101, 111, 121, 131, 141, 151, 3.0, 1.255, 0.5, 161, 171, 181}});
    return rows;
}

TEST(DetailActionsTest, DoubleClickOpensByTypeAndPage) {
    struct Case {
        int type;
        int page;
        bool mainWindow;
        int subtype;
        const char* form;
        QVariantList args;
        // Stays 0 for the cases that leave it out; just the inquiries page expects another value.
        int aktNtyp = 0;
    };
    // Type 1 goes by page, and page 7 opens nothing, as does the unknown type 999. For type 40 the
    // fourth argument is worked out: 3 × 1.255 is 3.765, plus 0.5 makes 4.265, passed as 4.27. The
    // arguments around it are interne_id, interne_plaid, interne_arbid, interne_solid and
    // interne_adtid, in that order.
    const std::vector<Case> cases = {
        {-3002, 1, true, 0, "position", {31}},
        {9599, 1, true, 0, "tagplan", {51}},
        {1, 1, true, 0, "adresse", {61}},
        {1, 2, true, 0, "auftrag", {71}, 10},  // the inquiries page opens as inquiries
        {1, 5, true, 0, "auftrag", {71}},
        {1, 6, true, 0, "aufgab", {81}},
        {1, 7, true, 0, nullptr, {}},
        {65, 1, true, 0, "auftrag", {71}},
        {40, 1, true, 0, "tagplan", {131, 141, 151, 4.27, 161, 171}},  // 3 × 1.255 + 0.5 to two places
        {-508, 1, true, 0, "auftrag", {91}},
        {-2002, 1, true, 0, "artikel", {101}},
        {7, 1, true, 0, "artikel", {101}},
        {-1012, 1, true, 0, "bestell", {111}},
        {-3001, 1, true, 0, "bestell", {111}},
        {-3013, 1, true, 0, "auftrag", {71}},
        {2062, 1, true, 0, "auftrag", {71}},
        {9501, 1, true, 0, "position_zeit", {121}},
        {11, 1, true, 0, "position", {31}},
        {11, 1, true, 4, nullptr, {}},       // with a sub-type: the picker's answer
        {11, 1, false, 0, nullptr, {}},      // in a picker: the picker's answer
        {12, 1, true, 0, "position2", {41}},
        {999, 1, true, 0, nullptr, {}},
    };
    const ResultSet rows = detailRow();
    for (const Case& c : cases) {
        DetailContext ctx;
        ctx.typeCode = c.type;
        ctx.page = c.page;
        ctx.mainWindow = c.mainWindow;
        ctx.subtype = c.subtype;
        const DetailOpen open = detailDoubleClick(rows, 0, {}, ctx);
        if (c.form) {
            ASSERT_EQ(open.kind, DetailOpen::Kind::Form) << c.type << "/" << c.page;
            EXPECT_EQ(open.call.form, QLatin1String(c.form)) << c.type;
            // Stops the test on a different count, as the loop below indexes both lists.
            ASSERT_EQ(open.call.args.size(), c.args.size()) << c.type;
            // Compared as doubles so that whole ids and the computed 4.27 go through the same
            // check.
            for (qsizetype i = 0; i < c.args.size(); ++i)
                EXPECT_DOUBLE_EQ(open.call.args[i].toDouble(), c.args[i].toDouble()) << c.type << " argument " << i;
            EXPECT_EQ(open.aktNtyp, c.aktNtyp) << c.type;
        } else if (c.type == 11) {
            // In a picker, or with a sub-type, type 11 returns the position id to the caller
            // instead of opening a form.
            EXPECT_EQ(open.kind, DetailOpen::Kind::Pick) << c.subtype;
            EXPECT_EQ(open.npos, 31);
        } else {
            EXPECT_EQ(open.kind, DetailOpen::Kind::Nothing) << c.type << "/" << c.page;
        }
    }
}

TEST(DetailActionsTest, DoubleClickRightsSwitchesAndSpecialRows) {
    const ResultSet rows = detailRow();
    DetailContext ctx;
    ctx.typeCode = 11;
    ctx.mayOpen = false;
    EXPECT_EQ(detailDoubleClick(rows, 0, {}, ctx).kind, DetailOpen::Kind::NoRight);
    ctx.mainWindow = false;  // a picker asks no right
    EXPECT_EQ(detailDoubleClick(rows, 0, {}, ctx).kind, DetailOpen::Kind::Pick);

    // Brings back the defaults, including the main window and the right to open, so that the
    // missing edit right acts alone.
    ctx = {};
    ctx.typeCode = 11;
    ctx.mayEdit = false;
    EXPECT_TRUE(detailDoubleClick(rows, 0, {}, ctx).call.readOnly) << "without right 2 the form opens read-only";
    // The set has a single row, so row 1 lies past its end.
    EXPECT_EQ(detailDoubleClick(rows, 1, {}, ctx).kind, DetailOpen::Kind::Nothing) << "no detail row, nothing";

    // -3001 opens the position only with the production switch and option box 1 together.
    for (const auto& [production, box, form] : std::vector<std::tuple<bool, bool, const char*>>{
             {true, true, "position"}, {true, false, "bestell"}, {false, true, "bestell"}}) {
        DetailContext p;
        p.typeCode = -3001;
        p.productionChanges = production;
        p.box1 = box;
        EXPECT_EQ(detailDoubleClick(rows, 0, {}, p).call.form, QLatin1String(form)) << production << box;
    }

    DetailContext plan;
    plan.typeCode = 40;
    // Type 40 without ticks opens tagplan, as in the table above. Here the second tick points past
    // the single row, so the result rests on the number of ticks and not on their rows.
    const DetailOpen workers = detailDoubleClick(rows, 0, {0, 3}, plan);
    EXPECT_EQ(workers.call.form, QStringLiteral("werker")) << "two ticked rows: the worker assignment";
    EXPECT_TRUE(workers.treeRefresh);

    // A zero id opens nothing where the form needs one.
    ResultSet empty({QStringLiteral("adt_nid"), QStringLiteral("interne_aufid"), QStringLiteral("art_nid")},
                    {ColumnKind::Integer, ColumnKind::Integer, ColumnKind::Integer}, -1);
    empty.setRows({{0, 0, 0}});
    // Each type needs a different one of the three ids: -3002 the position, -508 the order and 7
    // the article.
    for (int type : {-3002, -508, 7}) {
        DetailContext z;
        z.typeCode = type;
        EXPECT_EQ(detailDoubleClick(empty, 0, {}, z).kind, DetailOpen::Kind::Nothing) << type;
    }
}

TEST(DetailActionsTest, PersonYearViewOpensTheDayOfTheClickedCell) {
    // Month name first, then the days; one row per month.
    QStringList names{QStringLiteral("monat")};
    std::vector<ColumnKind> kinds{ColumnKind::Text};
    // The name takes column 0, so a column's index is also its day of the month, and nmonat lands
    // at index 32.
    for (int d = 1; d <= 31; ++d) {
        names << QStringLiteral("d%1").arg(d);
        kinds.push_back(ColumnKind::Text);
    }
    names << QStringLiteral("nmonat");
    kinds.push_back(ColumnKind::Integer);
    ResultSet year(names, kinds, -1);
    std::vector<QVariant> april(std::size_t(names.size()));
    april[0] = QStringLiteral("April");
    april[32] = 4;
    year.setRows({april});
    struct Case {
        int column;
        bool opens;
        QDate day;
    };
    // The day is put together from three places: the year of aktDatum, the month in nmonat and the
    // clicked column. Column 30 gives 30 April 2024; column 31 would be 31 April, which does not
    // exist, so nothing opens.
    for (const Case& c : std::vector<Case>{{30, true, QDate(2024, 4, 30)}, {31, false, {}}, {1, true, QDate(2024, 4, 1)}}) {
        DetailContext ctx;
        ctx.typeCode = 8;
        ctx.listRowId = 12;
        ctx.column = c.column;
        ctx.aktDatum = QDate(2024, 9, 1);
        QDate asked;
        // Knows a record for person 12 alone. The 77 among the form's arguments thus proves that
        // the id of the list row was passed on.
        ctx.dayRecord = [&](qint64 person, const QDate& day) {
            asked = day;
            return person == 12 ? qint64(77) : qint64(0);
        };
        const DetailOpen open = detailDoubleClick(year, 0, {}, ctx);
        EXPECT_EQ(open.kind == DetailOpen::Kind::Form, c.opens) << c.column;
        if (!c.opens)
            continue;
        EXPECT_EQ(open.call.form, QStringLiteral("ticketzeiten"));
        EXPECT_EQ(open.call.args, QVariantList({qint64(77), 0, c.day}));
        EXPECT_EQ(open.aktNuser, 12);
    }
}

TEST(DetailActionsTest, ClickSetsThePositionCostingButtonAndContactButtons) {
    const ResultSet rows = detailRow();
    // The button needs both a fitting type and a costed position: 10 and 11 show it, 11 without
    // costing does not, and 13 does not even with costing.
    for (const auto& [type, costed, shown] : std::vector<std::tuple<int, bool, bool>>{
             {11, true, true}, {11, false, false}, {10, true, true}, {13, true, false}}) {
        const DetailClick click = detailClicked(rows, 0, type, 1, [&](qint64 p) { return costed && p == 31; });
        EXPECT_EQ(click.npos, 31) << type;
        EXPECT_EQ(click.costingButton, shown) << type << costed;
        // No value means the sum buttons stay as they are, unlike a list of empty captions, which
        // would clear them.
        EXPECT_FALSE(click.sums) << type;
    }
    ResultSet contacts({QStringLiteral("Ansprechpartner"), QStringLiteral("Telefon"), QStringLiteral("Telefon_privat"),
                        QStringLiteral("Mobiltelefon"), QStringLiteral("Email"), QStringLiteral("adr_nid")},
                       {ColumnKind::Text, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text, ColumnKind::Text, ColumnKind::Integer}, 5);
    contacts.setRows({{QStringLiteral("Frau Kern"), QStringLiteral(" 0711 1 "), QString(), QStringLiteral("0170 2"),
                       QStringLiteral("kern@example.com"), 9}});
    // This row has no adt_nid, so the position comes out as 0 and the costing callback can be left
    // empty.
    const DetailClick contact = detailClicked(contacts, 0, 1, 1, {});
    EXPECT_EQ(contact.npos, 0) << "no position column";
    ASSERT_TRUE(contact.sums);
    // The captions are trimmed, so " 0711 1 " becomes "0711 1". The empty private number keeps its
    // place as a hidden button, so the mail address stays fourth. The name comes first in the row
    // but last among the buttons and has no picture.
    const std::vector<std::tuple<const char*, const char*, bool>> expected = {{"0711 1", "TELEFON.BMP", true},
                                                                              {"", "TELEFON.BMP", false},
                                                                              {"0170 2", "TELEFON.BMP", true},
                                                                              {"kern@example.com", "POSTKLEIN.BMP", true},
                                                                              {"Frau Kern", "", true}};
    // Has to hold before the loop indexes both lists.
    ASSERT_EQ(contact.sums->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*contact.sums)[i].caption, QString::fromUtf8(std::get<0>(expected[i]))) << i;
        EXPECT_EQ((*contact.sums)[i].picture, QLatin1String(std::get<1>(expected[i]))) << i;
        EXPECT_EQ((*contact.sums)[i].visible, std::get<2>(expected[i])) << i;
    }
    EXPECT_FALSE(detailClicked(contacts, 0, 1, 2, {}).sums) << "other address pages leave the buttons";
}

TEST(DetailActionsTest, TicksOnReleaseAndOpenkalk) {
    struct Case {
        std::vector<int> before;
        int row;
        bool onTick, shift, ctrl;
        int type;
        std::vector<int> after;
    };
    // The results are in ascending row order, wherever the new row was added. A plain click on row
    // 2 replaces {1, 4} for type 11 but leaves it alone for 9599, where a row changes just through
    // the tick column, as the last case shows for -9599.
    const std::vector<Case> cases = {
        {{1, 4}, 2, false, false, false, 11, {2}},        // plain: the row alone
        {{1, 4}, 2, false, false, true, 11, {1, 2, 4}},   // Ctrl adds
        {{1}, 4, false, true, false, 11, {1, 2, 3, 4}},   // Shift: the range from the first ticked row
        {{1, 4}, 4, true, false, false, 11, {1}},         // the tick column toggles
        {{1, 4}, 2, false, false, false, 9599, {1, 4}},   // the assignment lists only toggle
        {{1}, 2, true, false, false, -9599, {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detailTicksAfterRelease(c.before, c.row, c.onTick, c.shift, c.ctrl, c.type), c.after) << c.row << c.type;

    const std::optional<nav::EntryFormCall> kalk = openkalkCall(detailRow(), 0);
    ASSERT_TRUE(kalk);
    EXPECT_EQ(kalk->form, QStringLiteral("artikel"));
    // 181 is the calculation article from kalk and 31 the position from adt_nid; the three values
    // between them do not come from the row.
    EXPECT_EQ(kalk->args, QVariantList({qint64(181), qint64(-1), 0, qint64(0), qint64(31)}));
    ResultSet none({QStringLiteral("kalk"), QStringLiteral("adt_nid")}, {ColumnKind::Integer, ColumnKind::Integer}, -1);
    // The position id 5 is valid, so the zero in kalk alone prevents the call.
    none.setRows({{0, 5}});
    EXPECT_FALSE(openkalkCall(none, 0)) << "a position without calculation article";
}

TEST(DetailActionsTest, SumButtonsActByType) {
    using K = SumAction::Kind;
    struct Case {
        int type, button;
        const char* caption;
        K kind;
        const char* text;
    };
    // Buttons count from 1, so button 4 is the mail entry at index 3 of the list a contact click
    // returns. For type 1 an empty caption does nothing, and neither does button 5 with the name.
    // For type 8 the button number decides: 1 and 3 change the month even without a caption, 2
    // does nothing even with one. Type -508 searches for the trimmed caption.
    const std::vector<Case> cases = {
        {1, 1, " 0711 4711 ", K::Dial, "0711 4711"}, {1, 3, "0170", K::Dial, "0170"},
        {1, 4, "info@example.com", K::Mail, "info@example.com"}, {1, 5, "Alpha GmbH", K::Nothing, ""},
        {1, 2, "", K::Nothing, ""},
        {8, 1, "", K::MonthBack, ""}, {8, 2, "x", K::Nothing, ""}, {8, 3, "", K::MonthForward, ""},
        {-508, 7, " Urlaub ", K::Search, "Urlaub"}, {-508, 10, "Krank", K::Search, "Krank"},
        {11, 1, "Summe", K::Nothing, ""},
    };
    for (const Case& c : cases) {
        const SumAction a = sumButtonAction(c.type, c.button, QString::fromUtf8(c.caption));
        EXPECT_EQ(a.kind, c.kind) << c.type << "/" << c.button;
        // The text is checked for the other kinds too: it stays empty where nothing happens or the
        // month changes, even if the button had a caption.
        EXPECT_EQ(a.text, QString::fromUtf8(c.text)) << c.type << "/" << c.button;
    }
}

}  // namespace
}  // namespace mivo::navigator::lists
