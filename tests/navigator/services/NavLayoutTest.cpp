/*
 * Checks navigator::layoutNavigator through a table of cases and navigator::heightPercentSetting
 * through a settings file. For the layout, the one parameterized test body starts from a common
 * input, lets the case change it, computes the layout and hands the result to the case's checks.
 * The cases share no state, since the input is built anew for each run. The setting test stands
 * apart: it needs an application context and a settings file, because the function under test
 * takes only the grid number and reads the rest from that context.
 */
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "navigator/services/NavLayout.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

using namespace mivo;

namespace {

// A main window of 1280 x 1024 with a list of rows and a detail grid.
navigator::NavLayoutInput mainWithRows() {
    // Fields not set here keep the value NavLayoutInput gives them, so a case states only what
    // differs. The numbers expected in the cases rest on this frame: 1024 less the toolbar's 74
    // leaves 950 rows, and a change here shifts them.
    navigator::NavLayoutInput in;
    in.frame = QSize(1280, 1024);
    in.curergOpen = true;
    in.hasRows = true;
    in.detailVisible = true;
    return in;
}

// One row of the table. given changes the prepared input in place and expect runs the checks on
// the finished layout. The name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores. A failing ASSERT inside expect leaves only that lambda, which
// is enough here because nothing follows its call.
struct LayoutCase {
    const char* name;
    std::function<void(navigator::NavLayoutInput&)> given;
    std::function<void(const navigator::NavLayout&)> expect;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failure would print the raw bytes of the struct instead of the case's
// name.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class NavLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(NavLayoutTable, Places) {
    navigator::NavLayoutInput in = mainWithRows();
    GetParam().given(in);
    GetParam().expect(navigator::layoutNavigator(in));
}

// The list's share of list plus detail area, from the placed rectangles.
double shareOf(const navigator::NavLayout& l) {
    // Measured at the splitter and not at the list's bottom, because sum buttons shorten the list
    // without moving the splitter. The splitter's own height belongs to neither part and is taken
    // off first: with a group bar of 812 and a splitter of 12, 800 rows are shared, and a splitter
    // 400 below the list's top gives 50.
    return (l.hsplit.top() - l.list.top()) * 100.0 / (l.groupBar.height() - navigator::kNavHsplitHeight);
}

// Keeps the order of the slots, so comparing with list() checks the sequence of the search row as
// well as its members. The x positions are checked separately.
std::vector<QString> names(const navigator::NavLayout& l) {
    std::vector<QString> out;
    for (const navigator::SearchSlot& s : l.searchRow)
        out.push_back(s.name);
    return out;
}
std::vector<QString> list(std::initializer_list<const char*> n) {
    std::vector<QString> out;
    for (const char* s : n)
        out.push_back(QString::fromLatin1(s));
    return out;
}

// QRect's right() and bottom() name the last pixel inside, one less than left + width or top +
// height. That is why a window 950 high ends at 949 and why the next rectangle starts at bottom()
// + 1 throughout the table.
const LayoutCase kCases[] = {
    {"MainToolbarBand74AtTheBottom", [](navigator::NavLayoutInput&) {},
     [](const navigator::NavLayout& l) {
         EXPECT_EQ(l.toolbar, QRect(0, 1024 - 74, 1280, 74));
         EXPECT_EQ(l.window, QRect(0, 0, 1280, 950));
         EXPECT_FALSE(l.pickerButtonsVisible);
         EXPECT_FALSE(l.convertToDialog);
         EXPECT_TRUE(l.groupBarVisible);
         EXPECT_EQ(l.groupBar.width(), 135);
         // The toggle strip stands directly beside the group bar and is as high: 135 + 8 = 143 is
         // where the tree begins.
         EXPECT_EQ(l.toggle, QRect(135, l.groupBar.top(), 8, l.groupBar.height()));
         EXPECT_EQ(l.tree.left(), 143);
         EXPECT_EQ(l.groupBar.bottom(), l.tree.bottom());
         EXPECT_EQ(l.groupBar.bottom(), 949);  // main mode has no bottom margin
     }},
    {"CollapsedGroupBarIs30Wide", [](navigator::NavLayoutInput& in) { in.groupBarCollapsed = true; },
     [](const navigator::NavLayout& l) {
         EXPECT_EQ(l.groupBar.width(), 30);
         // The toggle keeps its 8 pixels when the bar is collapsed, so the tree moves left to 30 +
         // 8.
         EXPECT_EQ(l.tree.left(), 38);
     }},
    {"PickerConvertsTo90PercentAuswahl",
     [](navigator::NavLayoutInput& in) {
         // With nstatus 1 the navigator is laid out as a picker. The 400 x 300 window is dropped
         // on conversion; the new size comes from the frame alone.
         in.nstatus = 1;
         in.frame = QSize(1000, 800);
         in.window = QSize(400, 300);
     },
     [](const navigator::NavLayout& l) {
         EXPECT_TRUE(l.convertToDialog);
         EXPECT_EQ(l.caption, QStringLiteral("Auswahl"));
         // 90 percent of 1000 x 800 is 900 x 720, centred in the frame: (1000 - 900) / 2 = 50 and
         // (800 - 720) / 2 = 40.
         EXPECT_EQ(l.dialog, QRect(50, 40, 900, 720));
         EXPECT_EQ(l.window.size(), QSize(900, 720));
         // A rectangle that was never placed is a default QRect, which is not valid. A picker has
         // no toolbar, so this one stays unset.
         EXPECT_FALSE(l.toolbar.isValid());
         EXPECT_FALSE(l.groupBarVisible);
         EXPECT_FALSE(l.toggleVisible);
         EXPECT_EQ(l.tree.left(), 0);
         EXPECT_TRUE(l.pickerButtonsVisible);
         // The buttons stand 10 pixels under the list area, OK two widths left of the centre.
         ASSERT_EQ(l.pickerButtons.size(), 5u);
         // The centre is taken from the converted width, 900 / 2 = 450, and not from the frame's
         // 1000.
         EXPECT_EQ(l.pickerButtons[0].left(), 450 - 2 * 90);
         EXPECT_EQ(l.pickerButtons[0].top(), l.tree.bottom() + 1 + 10);
         // 719 is the last row of the 720 high dialog, so the buttons must not be cut off.
         EXPECT_LE(l.pickerButtons[0].bottom(), 719);
         // right() is inclusive, so both differences are one more than the real gap. They can
         // still be compared, which is what this does: the first two gaps are equal.
         EXPECT_EQ(l.pickerButtons[1].left() - l.pickerButtons[0].right(), l.pickerButtons[2].left() - l.pickerButtons[1].right());
     }},
    {"ConvertedPickerKeepsItsSize",
     [](navigator::NavLayoutInput& in) {
         in.nstatus = 1;
         // Once converted, the window's own size counts and the 90 percent is not applied again;
         // otherwise a picker the user has resized would jump back on the next layout.
         in.pickerConverted = true;
         in.window = QSize(700, 500);
     },
     [](const navigator::NavLayout& l) {
         EXPECT_FALSE(l.convertToDialog);
         EXPECT_EQ(l.window.size(), QSize(700, 500));
         // 28 + 20 = 48 rows under the list area are kept for the buttons, so its last row is 500
         // - 48 - 1 = 451.
         EXPECT_EQ(l.tree.bottom(), 500 - (28 + 20) - 1);
     }},
    {"HeightPercent50", [](navigator::NavLayoutInput& in) { in.heightPercent = 50; },
     [](const navigator::NavLayout& l) {
         EXPECT_EQ(l.listShare, 50);
         // The splitter can only stand on whole pixels, so the share is met within half a percent
         // and not exactly.
         EXPECT_NEAR(shareOf(l), 50, 0.5);
         EXPECT_TRUE(l.hsplitVisible);
         EXPECT_EQ(l.hsplit.height(), 12);
         EXPECT_EQ(l.detail.top(), l.hsplit.bottom() + 1);
         EXPECT_EQ(l.detail.bottom(), l.groupBar.bottom());
     }},
    {"HeightPercent75", [](navigator::NavLayoutInput& in) { in.heightPercent = 75; },
     [](const navigator::NavLayout& l) { EXPECT_EQ(l.listShare, 75); EXPECT_NEAR(shareOf(l), 75, 0.5); }},
    {"HeightPercent90CappedAt75", [](navigator::NavLayoutInput& in) { in.heightPercent = 90; },
     [](const navigator::NavLayout& l) { EXPECT_EQ(l.listShare, 75); EXPECT_NEAR(shareOf(l), 75, 0.5); }},
    {"NoDetailGivesTheListEverything", [](navigator::NavLayoutInput& in) { in.detailVisible = false; in.heightPercent = 40; },
     [](const navigator::NavLayout& l) {
         // The share of 40 set in the input has no effect without a detail area: the list reports
         // 100 and reaches the bottom of the group bar.
         EXPECT_EQ(l.listShare, 100);
         EXPECT_FALSE(l.hsplitVisible);
         EXPECT_FALSE(l.detailVisible);
         EXPECT_EQ(l.list.bottom(), l.groupBar.bottom());
     }},
    {"EmptyListShowsThePictureWithoutSplitter", [](navigator::NavLayoutInput& in) { in.hasRows = false; },
     [](const navigator::NavLayout& l) {
         EXPECT_TRUE(l.emptyShown);
         EXPECT_FALSE(l.listVisible);
         // The input still asks for the detail area, but without rows there is nothing to detail,
         // and the picture takes the whole height.
         EXPECT_FALSE(l.detailVisible);
         EXPECT_FALSE(l.hsplitVisible);
         EXPECT_EQ(l.emptyPicture.top(), l.groupBar.top());
         EXPECT_EQ(l.emptyPicture.bottom(), l.groupBar.bottom());
     }},
    {"EmptyAppointmentsInMonthViewShowTheCalendar",
     [](navigator::NavLayoutInput& in) {
         in.hasRows = false;
         in.akt_typ = 27;
         // Both values are needed for this case: type 27 lists appointments, and in this view the
         // calendar has something to show even without rows, so the picture must stay away.
         in.kalview = 3;
     },
     [](const navigator::NavLayout& l) { EXPECT_FALSE(l.emptyShown); }},
    {"EmptyPictureAtMost1920Wide", [](navigator::NavLayoutInput& in) { in.frame = QSize(4000, 1200); in.curergOpen = false; },
     [](const navigator::NavLayout& l) { EXPECT_EQ(l.emptyPicture.width(), 1920); }},
    {"DetailAndPreviewHalveTheRest", [](navigator::NavLayoutInput& in) { in.previewVisible = true; },
     [](const navigator::NavLayout& l) {
         // Both ends are inclusive last rows, so the difference is exactly the number of rows
         // below the splitter.
         const int rest = l.groupBar.bottom() - l.hsplit.bottom();
         // The division drops the remainder and the preview runs on to the bottom, so it gets the
         // odd row: 301 rows give 150 to the detail and 151 to the preview.
         EXPECT_EQ(l.detail.height(), rest / 2);
         EXPECT_EQ(l.preview.top(), l.detail.bottom() + 1);
         EXPECT_EQ(l.preview.bottom(), l.groupBar.bottom());
     }},
    {"ThreeSumButtonsShareTheWidth", [](navigator::NavLayoutInput& in) { in.sumButtons = 3; },
     [](const navigator::NavLayout& l) {
         ASSERT_EQ(l.sums.size(), 3u);
         for (const QRect& s : l.sums)
             EXPECT_NEAR(s.width(), l.list.width() / 3, 1);
         EXPECT_EQ(l.sums[0].top(), l.list.bottom() + 1);
         // The last button must end flush with the list although the width seldom divides by
         // three. A list 1000 wide fits with 333, 333 and 334, which the tolerance of 1 above
         // allows.
         EXPECT_EQ(l.sums[2].right(), l.list.right());
         // The list gave up one button height plus two; the splitter stays where the share puts it.
         EXPECT_EQ(l.hsplit.top() - l.list.bottom() - 1, 24 + 2);
     }},
    {"LetterFilterMovesSumsAndSplitterDown",
     [](navigator::NavLayoutInput& in) {
         in.letterFilterVisible = true;
         in.sumButtons = 2;
     },
     [](const navigator::NavLayout& l) {
         EXPECT_EQ(l.letterFilter.top(), l.list.bottom() + 1);
         EXPECT_EQ(l.sums[0].top(), l.letterFilter.bottom() + 1);
         // bottom() + 1 is the next row and two more are left free, the same gap of 2 as without
         // the letter filter.
         EXPECT_EQ(l.hsplit.top(), l.sums[0].bottom() + 3);
     }},
    {"SmallWindowKeepsMinimumSizes", [](navigator::NavLayoutInput& in) { in.frame = QSize(200, 160); },
     [](const navigator::NavLayout& l) {
         // Under the 74 rows of the toolbar only 160 - 74 = 86 rows remain here, so plain shares
         // would come out too small or even negative. The lower limit of 30 has to hold in both
         // directions.
         EXPECT_GE(l.list.width(), 30);
         EXPECT_GE(l.list.height(), 30);
         EXPECT_GE(l.detail.height(), 30);
     }},
    {"NoTreeStopsAfterTheToolbar", [](navigator::NavLayoutInput& in) { in.hasTree = false; },
     [](const navigator::NavLayout& l) {
         // The toolbar is placed before the tree is looked at, so it is still there when the
         // layout stops. What would follow stays an invalid rectangle, and a caller has to check
         // stopped first.
         EXPECT_TRUE(l.stopped);
         EXPECT_EQ(l.toolbar.height(), 74);
         EXPECT_FALSE(l.list.isValid());
     }},
    {"HiddenTreeListStartsAtTheTreesLeftEdge", [](navigator::NavLayoutInput& in) { in.treeVisible = false; },
     [](const navigator::NavLayout& l) { EXPECT_EQ(l.list.left(), l.tree.left()); }},
    {"EmbeddedFormTakesTheListsPlace", [](navigator::NavLayoutInput& in) { in.subformShown = true; },
     [](const navigator::NavLayout& l) { EXPECT_EQ(l.subform, l.list); }},
    {"NoticeRightAligned", [](navigator::NavLayoutInput&) {},
     [](const navigator::NavLayout& l) { EXPECT_EQ(l.notice.right(), 1280 - 5 - 1); }},
    {"SearchRowWithRechts",
     [](navigator::NavLayoutInput& in) {
         // The order in this list does not matter, since the layout has its own. The 11 names
         // become 16 slots: "suchen" brings its label and options, the number label its text box,
         // "user" its button, and subtype -1 adds Basecheckbox3, which is not asked for here.
         for (const char* n : {"suchen", "lblNumber", "Basecheckbox1", "Basecheckbox5", "Basecheckbox4", "links", "jahr", "rechts",
                               "filterpos", "user", "Combo1"})
             in.searchVisible.insert(QString::fromLatin1(n), true);
         in.numberSearch = true;
         in.subtype = -1;
     },
     [](const navigator::NavLayout& l) {
         EXPECT_EQ(names(l), list({"lblsuchen", "suchen", "suchopt", "lblNumber", "txtNumber", "Basecheckbox1", "Basecheckbox5",
                                   "Basecheckbox3", "Basecheckbox4", "links", "jahr", "rechts", "filterpos", "user", "cmduser",
                                   "Combo1"}));
         // The row begins 10 pixels inside the list's left edge, and the x values must strictly
         // grow, so no two slots start at the same place.
         EXPECT_EQ(l.searchRow.front().x, l.list.left() + 10);
         for (std::size_t i = 1; i < l.searchRow.size(); ++i)
             EXPECT_GT(l.searchRow[i].x, l.searchRow[i - 1].x);
     }},
    {"SearchRowWithoutRechtsOrNumberSetting",
     [](navigator::NavLayoutInput& in) {
         // Two of these are asked for and still left out: lblNumber, because numberSearch is off,
         // and Basecheckbox3, because the subtype is 0.
         for (const char* n : {"suchen", "lblNumber", "Basecheckbox2", "Basecheckbox3", "user", "Combo2"})
             in.searchVisible.insert(QString::fromLatin1(n), true);
         in.numberSearch = false;
         in.subtype = 0;
     },
     [](const navigator::NavLayout& l) {
         // Option box 3 only for a negative subtype; the user box takes the place of "links".
         EXPECT_EQ(names(l), list({"lblsuchen", "suchen", "suchopt", "Basecheckbox2", "user", "cmduser", "Combo2"}));
     }},
    {"SearchRowWithoutSearchBox", [](navigator::NavLayoutInput& in) { in.searchVisible.insert(QStringLiteral("Combo1"), true); },
     [](const navigator::NavLayout& l) { EXPECT_EQ(names(l), list({"Combo1"})); }},
};
// The generator replaces GoogleTest's running index with the case's name, so a single case can be
// picked with a filter such as *HeightPercent50.
INSTANTIATE_TEST_SUITE_P(Cases, NavLayoutTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(NavLayoutSetting, HeightPercentPerTenantWithDefault) {
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    frame::AppContext& ctx = context.context();
    ctx.paths.capplication = QStringLiteral("mivo");
    auto settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
    ctx.services.localSettings = settings.get();
    EXPECT_EQ(navigator::heightPercentSetting(0), 50);
    // Grid 0 and grid 12 have paths of their own, so the value of one cannot show up in the other.
    settings->savesetting(QStringLiteral("height_percent"), QStringLiteral("90"), QStringLiteral("grid0\\size"));
    settings->savesetting(QStringLiteral("height_percent"), QStringLiteral("kein Wert"), QStringLiteral("grid12\\size"));
    // The stored 90 comes back as it is. The cap at 75 belongs to layoutNavigator and not to the
    // setting.
    EXPECT_EQ(navigator::heightPercentSetting(0), 90);
    // A stored text that is not a number counts as no value and gives the default of 50.
    EXPECT_EQ(navigator::heightPercentSetting(12), 50);
    ctx.tenant.cmandant = QStringLiteral("b");
    EXPECT_EQ(navigator::heightPercentSetting(0), 90);  // the plain path serves a tenant without its own value
    settings->savesetting(QStringLiteral("height_percent"), QStringLiteral("60"), QStringLiteral("b\\grid0\\size"));
    EXPECT_EQ(navigator::heightPercentSetting(0), 60);
    // The splitter's three decimals are read, not refused.
    settings->savesetting(QStringLiteral("height_percent"), QStringLiteral("62.500"), QStringLiteral("b\\grid0\\size"));
    // Rounded to a whole percent, half upwards: 62.500 becomes 63. Below, 37,250 becomes 37, so a
    // comma is read as the decimal sign too.
    EXPECT_EQ(navigator::heightPercentSetting(0), 63);
    settings->savesetting(QStringLiteral("height_percent"), QStringLiteral("37,250"), QStringLiteral("b\\grid0\\size"));
    EXPECT_EQ(navigator::heightPercentSetting(0), 37);
}

}  // namespace
