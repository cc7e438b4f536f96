/*
 * Drives the navigator's refresh, toolbar and window-closing functions with plain state structs
 * and lambdas in place of real windows, then checks return values, flags and recorded calls. The
 * refresh functions change the state and the request flags they are given, so a test reads the
 * outcome from its own objects, and several tests call again on the changed object to check what
 * carries over. The toolbar tests build a model with one helper and read it back as name and x
 * position with another. Answers to message boxes are queued before the call that asks for them.
 */
#include "frame/dialogs/ScriptedMessageService.h"
#include "navigator/services/OpenWindows.h"
#include "navigator/services/Refresh.h"
#include "navigator/services/ToolbarModel.h"

#include <gtest/gtest.h>

using namespace mivo;

namespace {

// One row of the table below: the state and requests before the call, then, from gridRuns on, what
// must hold afterwards. Rows are filled by position and most members are bool, so a reordered or
// inserted member can still compile while shifting the meaning of every row.
struct RefreshCase {
    const char* name;
    frame::RefreshRequests flags;
    bool noactivate;
    bool lsql;
    bool subform;
    bool hasTree;
    QString akt_tabelle;
    bool gridRuns;
    bool result;
    bool noactivateAfter;
    frame::RefreshRequests flagsAfter;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages. Without it the parameter would appear as a dump of raw bytes.
void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class RefreshTable : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(RefreshTable, Protocol) {
    const RefreshCase& c = GetParam();
    navigator::RefreshState state;
    state.noactivate = c.noactivate;
    state.lsql = c.lsql;
    state.subformShown = c.subform;
    state.hasTree = c.hasTree;
    state.akt_tabelle = c.akt_tabelle;
    // Held constant for the whole table, as is the node tag, so that rows differ by requests and
    // mode alone.
    state.gridHasSource = true;
    state.nodeTag = QStringLiteral("adresse;0;1;adr_nid;;");
    frame::RefreshRequests flags = c.flags;
    // Set on the local copy for every row. The check after the call expects it cleared even in
    // rows where nothing else happens, such as the embedded form or the missing tree.
    flags.lformunload = true;
    int lists = 0;
    navigator::RefreshHooks hooks;
    // The real grid refresh over a list builder that consumes its requests as the builder does.
    hooks.gridrefresh = [&] {
        navigator::gridrefresh(flags, false, {nullptr, [&] {
                                            ++lists;
                                            flags.lneuereintrag = false;
                                            flags.labfrageneu = false;
                                        },
                                        nullptr});
    };
    const navigator::RefreshOutcome out = navigator::aktualisieren(state, flags, hooks);
    EXPECT_EQ(out.gridrefreshRan, c.gridRuns);
    // Counts list builds, so a refresh that rebuilds the list twice fails here even if the flags
    // come out right.
    EXPECT_EQ(lists, c.gridRuns ? 1 : 0);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(state.noactivate, c.noactivateAfter);
    EXPECT_FALSE(flags.lformunload);
    EXPECT_EQ(flags.laktualisieren, c.flagsAfter.laktualisieren);
    EXPECT_EQ(flags.lneuereintrag, c.flagsAfter.lneuereintrag);
    EXPECT_EQ(flags.labfrageneu, c.flagsAfter.labfrageneu);
    EXPECT_EQ(flags.lbaumaktualisieren, c.flagsAfter.lbaumaktualisieren);
    // The node tag is taken over, giving akt_typ 1, whenever there is a tree, no embedded form and
    // no swallowed activation. That includes rows where the grid does not run, such as
    // nothing_requested; in the remaining rows akt_typ stays 0.
    EXPECT_EQ(state.akt_typ, c.hasTree && !c.subform && !out.swallowed ? 1 : 0);
}

// A filled akt_tabelle means there is a list to refresh. The row that passes QString() instead
// expects no grid run and all its requests still pending for a later call.
const QString kList = QStringLiteral("adresse");
using F = frame::RefreshRequests;
// Two rows show the limits of noactivate. With laktualisieren alone the call is swallowed: no grid
// run, result true, noactivate dropped, the request kept. With a new entry requested the grid runs
// and noactivate stays set for a later activation. The lambda at the end turns the row names into
// test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshTable,
    ::testing::Values(
        RefreshCase{"plain_refresh", F{true, false, false, false, false}, false, false, false, true, kList, true, true, false, F{}},
        RefreshCase{"nothing_requested", F{}, false, false, false, true, kList, false, true, false, F{}},
        RefreshCase{"noactivate_swallows_laktualisieren", F{true, false, false, false, false}, true, false, false, true, kList,
                    false, true, false, F{true, false, false, false, false}},
        RefreshCase{"noactivate_not_against_new_entry", F{false, true, false, false, false}, true, false, false, true, kList, true,
                    true, true, F{}},
        RefreshCase{"server_mode_always_full", F{}, true, true, false, true, kList, true, true, true, F{}},
        RefreshCase{"embedded_form_does_nothing", F{true, false, false, false, false}, false, false, true, true, kList, false,
                    false, false, F{true, false, false, false, false}},
        RefreshCase{"no_tree_does_nothing", F{true, true, false, false, false}, false, false, false, false, kList, false, false,
                    false, F{true, true, false, false, false}},
        RefreshCase{"no_list_yet_keeps_requests", F{true, true, true, false, false}, false, false, false, true, QString(), false,
                    true, false, F{true, true, true, false, false}},
        RefreshCase{"tree_rebuilt_first", F{true, false, false, true, false}, false, false, false, true, kList, true, true, false,
                    F{}}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls twice with the same state and flags. The first call uses up noactivate but leaves
// laktualisieren standing, which is why the second one builds the list. hasTree is not set here,
// so the test also relies on its default.
TEST(RefreshTest, SwallowsExactlyOneActivation) {
    navigator::RefreshState state;
    state.noactivate = true;
    state.gridHasSource = true;
    state.akt_tabelle = QStringLiteral("adresse");
    frame::RefreshRequests flags;
    flags.laktualisieren = true;
    int lists = 0;
    navigator::RefreshHooks hooks;
    hooks.gridrefresh = [&] { ++lists; };
    EXPECT_TRUE(navigator::aktualisieren(state, flags, hooks).swallowed);
    EXPECT_EQ(lists, 0);
    EXPECT_FALSE(navigator::aktualisieren(state, flags, hooks).swallowed);
    EXPECT_EQ(lists, 1);
}

// Ctrl+A: nothing without a mark column; with one, the list is rebuilt while the detail grid
// waits, every row marked, and the detail grid rebuilt once afterwards.
TEST(RefreshTest, SelectAllMarksThenRebuildsTheDetailGridOnce) {
    for (const bool markColumn : {false, true}) {
        navigator::RefreshState state;
        QStringList calls;
        navigator::SelectAllHooks hooks;
        hooks.hasMarkColumn = [&] { return markColumn; };
        // The hooks read lnogridrefresh2 at the moment they are called, so the recorded strings
        // pin both the order of the steps and the value of the flag during each of them.
        hooks.gridrefresh = [&] { calls << (state.lnogridrefresh2 ? "list, detail waits" : "list, detail too"); };
        hooks.focusList = [&] { calls << "focus"; };
        hooks.markAll = [&] { calls << "mark"; };
        hooks.detailGrid = [&] { calls << (state.lnogridrefresh2 ? "detail while waiting" : "detail"); };
        // The result is true even without a mark column, where no further hook may run.
        EXPECT_TRUE(navigator::selectall(state, hooks));
        EXPECT_EQ(calls, markColumn ? QStringList({"list, detail waits", "focus", "mark", "detail"}) : QStringList());
        EXPECT_FALSE(state.lnogridrefresh2);
    }
}

TEST(RefreshTest, CellWidthAndColours) {
    EXPECT_EQ(navigator::cellwidth(1024, 2), 4);
    EXPECT_EQ(navigator::cellwidth(1024, 0), 25);
    EXPECT_EQ(navigator::cellwidth(1024, 3), 17);
    // Pins only that both indexes share a colour, not which one it is.
    EXPECT_EQ(navigator::colors(2), navigator::colors(7));
    EXPECT_EQ(navigator::colors(1), 0xFF0000u);
    EXPECT_EQ(navigator::colors(3), 0x808080u);
}

// A bar of buttons 50 wide with separators 10 wide, in tab order.
navigator::ToolbarModel bar(const QStringList& names) {
    // Members start hidden, so a test shows what it needs. A leading '|' in the name makes a
    // separator, and tab indexes count up from 1 in list order. With these widths the logo rests
    // at 1000 - 200 = 800.
    navigator::ToolbarModel m;
    m.barWidth = 1000;
    m.frameWidth = 1000;
    m.logoWidth = 200;
    m.firmenlogo = true;
    int tab = 1;
    for (const QString& n : names) {
        navigator::ToolbarMember member;
        member.name = n;
        member.tabIndex = tab++;
        member.separator = n.startsWith(QLatin1Char('|'));
        member.tag = member.separator ? QStringLiteral("visible") : QStringLiteral("dockbottom");
        member.width = member.separator ? 10 : 50;
        m.add(member);
    }
    return m;
}

// Lists the visible members as name@x and also checks each position against its own running sum of
// widths, so a gap or overlap is reported with the member's name. Members whose tag starts with
// "nomove" take no part in the row and are skipped. It relies on members() running from left to
// right.
QStringList placed(const navigator::ToolbarModel& m) {
    QStringList out;
    int x = 0;
    for (const navigator::ToolbarMember& member : m.members())
        if (member.visible && !member.tag.startsWith(QLatin1String("nomove"))) {
            out << QStringLiteral("%1@%2").arg(member.name).arg(member.pos.x());
            EXPECT_EQ(member.pos.x(), x) << member.name.toStdString();
            x += member.width;
        }
    return out;
}

// The tests show buttons only; which separators appear is up to the layout. With neu and c shown,
// |0 is dropped as leading, neu takes 0 to 50, |1 takes 50 to 60, |2 and |3 are dropped as
// doubled, c starts at 60 and |4 at 110. A trailing separator is kept.
TEST(ToolbarTest, GapFreeLayoutWithoutLeadingOrDoubledSeparators) {
    struct Case { const char* name; QStringList shown; QStringList expected; };
    const QStringList members{"|0", "neu", "|1", "a", "|2", "b", "|3", "c", "|4"};
    const Case cases[] = {
        {"separator_first_hidden", {"neu"}, {"neu@0", "|1@50"}},
        {"doubled_separator_hidden", {"neu", "c"}, {"neu@0", "|1@50", "c@60", "|4@110"}},
        {"gaps_close", {"a", "c"}, {"a@0", "|2@50", "c@60", "|4@110"}},
        {"nothing_shown", {}, {}},
    };
    for (const Case& c : cases) {
        navigator::ToolbarModel m = bar(members);
        m.lock();
        for (const QString& n : c.shown)
            m.setVisible(n, true);
        m.unlock();
        m.Refresh();
        EXPECT_EQ(placed(m), c.expected) << c.name;
    }
}

TEST(ToolbarTest, ChangesOnlyOnRealVisibilityChanges) {
    navigator::ToolbarModel m = bar({"a", "b", "c"});
    m.setVisible(QStringLiteral("a"), true);
    m.setVisible(QStringLiteral("b"), true);
    // Later checks are relative to this count, so the layouts run during setup don't matter.
    const int runs = m.layoutRuns;
    m.setVisible(QStringLiteral("c"), false);  // already hidden: no layout
    EXPECT_EQ(m.layoutRuns, runs);
    m.setVisible(QStringLiteral("a"), false);  // hiding a shown one closes its gap at once
    EXPECT_EQ(m.layoutRuns, runs + 1);
    EXPECT_EQ(placed(m), QStringList{"b@0"});
    // With norefresh set, even a real change from hidden to shown starts no layout.
    m.norefresh = true;
    m.setVisible(QStringLiteral("c"), true);
    EXPECT_EQ(m.layoutRuns, runs + 1);
}

TEST(ToolbarTest, LogoOutOfSightWhenButtonsReachUnderIt) {
    navigator::ToolbarModel m = bar({"a", "b"});
    m.setVisible(QStringLiteral("a"), true);
    EXPECT_EQ(m.logoPos.x(), 800);
    // With "a" that makes 21 buttons of 50, ending at 1050 and well past the logo's left edge at
    // 800. The logo is then moved to 1100, beyond the frame of 1000, rather than switched off.
    for (int i = 0; i < 20; ++i) {
        navigator::ToolbarMember more;
        more.name = QStringLiteral("x%1").arg(i);
        more.tabIndex = 10 + i;
        more.width = 50;
        m.add(more);
        m.setVisible(more.name, true);
    }
    EXPECT_EQ(m.logoPos.x(), 1100);
    m.firmenlogo = false;
    m.Refresh();
    EXPECT_FALSE(m.logoVisible);
}

// On a narrow window the members past the right edge (less the overflow button) are offered in
// its menu instead of being drawn out of sight; a wide window has no overflow.
TEST(ToolbarTest, MembersPastTheRightEdgeGoIntoTheOverflowMenu) {
    QStringList names;
    for (int i = 0; i < 25; ++i)
        names << QStringLiteral("m%1").arg(i);
    navigator::ToolbarModel m = bar(names);
    m.lock();
    for (const QString& n : names)
        m.setVisible(n, true);
    m.unlock();
    m.Refresh();  // 25 × 50 = 1250 on a bar of 1000
    // Asserted rather than expected, because the position and the member list below mean nothing
    // without an overflow.
    ASSERT_TRUE(m.overflowShown);
    EXPECT_EQ(m.overflowPos.x(), 1000 - navigator::ToolbarModel::kOverflowWidth);
    QStringList over;
    for (const navigator::ToolbarMember& member : m.members())
        if (member.overflow)
            over << member.name;
    // 19 × 50 = 950 still ends before 968; the 20th would reach under the button.
    EXPECT_EQ(over.size(), 6);
    EXPECT_EQ(over.first(), QStringLiteral("m19"));
    // The same model is widened, so this also checks that overflow marks from the earlier layout
    // are taken back: 1250 now fits into 1300.
    m.barWidth = 1300;
    m.Refresh();
    EXPECT_FALSE(m.overflowShown);
    for (const navigator::ToolbarMember& member : m.members())
        EXPECT_FALSE(member.overflow) << member.name.toStdString();
}

TEST(ToolbarTest, RulesDecideVisibilityByTypeAndRight) {
    navigator::ToolbarModel m = bar({"neu", "|1", "kopieren"});
    m.member(QStringLiteral("neu"))->rule = [](const navigator::ToolbarContext& c) { return c.right(1); };
    m.member(QStringLiteral("kopieren"))->rule = [](const navigator::ToolbarContext& c) { return c.akt_typ == 1 && c.right(10); };
    m.context.akt_typ = 1;
    // Refusing right 10 hides kopieren although the type matches. The rules call this function
    // during Refresh, so it has to be set before.
    m.context.right = [](int right) { return right != 10; };
    m.Refresh();
    EXPECT_EQ(placed(m), (QStringList{"neu@0", "|1@50"}));
    m.context.right = [](int) { return true; };
    m.Refresh();
    EXPECT_EQ(placed(m), (QStringList{"neu@0", "|1@50", "kopieren@60"}));
}

TEST(ToolbarTest, ButtonRefreshByListState) {
    auto make = [] {
        navigator::ToolbarModel m = bar({"neu", "bearbeiten", "löschen", "drucken", "screenshot", "xml", "papierkorb", "kalender",
                                    "wiederherstellen", "immer"});
        // Starts disabled on purpose: it is missing from every expected list below, which shows
        // that buttonrefresh leaves members with lAlwaysEnabled untouched instead of switching
        // them on.
        m.member(QStringLiteral("immer"))->lAlwaysEnabled = true;
        m.member(QStringLiteral("immer"))->enabled = false;
        return m;
    };
    auto enabled = [](const navigator::ToolbarModel& m) {
        QStringList out;
        for (const auto& member : m.members())
            if (member.enabled)
                out << member.name;
        return out;
    };
    navigator::ToolbarModel empty = make();
    EXPECT_FALSE(navigator::buttonrefresh(empty, {}, false));
    EXPECT_EQ(enabled(empty), (QStringList{"neu", "screenshot", "xml", "papierkorb", "kalender"}));

    navigator::ToolbarModel none = make();
    // Shared and added to from here on, so later cases inherit the list, the mark column, the
    // marked row and the print definitions.
    navigator::ButtonState s;
    s.hasList = true;
    s.hasMarkColumn = true;
    EXPECT_TRUE(navigator::buttonrefresh(none, s, false));
    // A list without a marked row loses screenshot, which was enabled with no list at all.
    EXPECT_EQ(enabled(none), (QStringList{"neu", "xml", "papierkorb", "kalender"}));

    navigator::ToolbarModel one = make();
    s.marked = 1;
    navigator::buttonrefresh(one, s, false);
    EXPECT_EQ(enabled(one), (QStringList{"neu", "bearbeiten", "löschen", "screenshot", "xml", "papierkorb", "kalender",
                                         "wiederherstellen"}));  // no print definition: drucken stays off
    s.printDefinitions = true;
    navigator::buttonrefresh(one, s, false);
    EXPECT_TRUE(one.member(QStringLiteral("drucken"))->enabled);

    navigator::ToolbarModel bin = make();
    s.recycleBin = true;
    navigator::buttonrefresh(bin, s, false);
    // The recycle bin overrides the rest: a row is marked and print definitions exist, yet neu and
    // drucken are off.
    EXPECT_EQ(enabled(bin), (QStringList{"screenshot", "papierkorb", "wiederherstellen"}));
    EXPECT_TRUE(bin.member(QStringLiteral("wiederherstellen"))->visible);

    navigator::ToolbarModel frozen = make();
    EXPECT_FALSE(navigator::buttonrefresh(frozen, s, true));
}

TEST(OpenWindowsTest, FailedSaveKeepsTheWindowAndRefuses) {
    // checkopenwindows takes no message service as an argument, yet its messages arrive here, so
    // this object must exist before the first call.
    frame::ScriptedMessageService messages;
    int released = 0;
    auto window = [&](const char* caption, bool saves) {
        navigator::OpenWindow w;
        w.caption = QString::fromUtf8(caption);
        w.saveAll = [saves] { return saves; };
        w.release = [&released] { ++released; };
        return w;
    };
    navigator::OpenWindow shell = window("Hauptformular", true);
    // This tag keeps the window out of the check: no question is asked and the result is true.
    shell.tag = QStringLiteral("toolbar");
    EXPECT_TRUE(navigator::checkopenwindows({shell}));
    EXPECT_TRUE(messages.shown().empty());

    messages.answerMessage(frame::ResultYes);
    EXPECT_FALSE(navigator::checkopenwindows({window("Adresse", true), window("Auftrag", false)}));
    // The counter has not been reset since the shell was checked, so 1 means "Adresse" alone was
    // released. Windows that could be saved are closed even though the call as a whole is refused.
    EXPECT_EQ(released, 1);  // "Auftrag" keeps its edits
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Abgebrochen"));
    EXPECT_TRUE(messages.shownTexts().first().contains(QStringLiteral("Adresse\rAuftrag\r")));

    messages.answerMessage(frame::ResultNo);  // F5 with an open form answered No
    released = 0;
    // The window could be saved, but after a No it is not released and the caller is told not to
    // go on.
    EXPECT_FALSE(navigator::checkopenwindows({window("Adresse", true)}));
    EXPECT_EQ(released, 0);

    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(navigator::checkopenwindows({window("Adresse", true)}));
    EXPECT_EQ(released, 1);
}

}  // namespace
