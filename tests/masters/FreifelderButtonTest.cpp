/*
 * Checks the toolbar button in two steps: its rule for when it shows, and its click, which finds
 * the bulk editor by registered name and hands over the marked addresses.
 */
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "navigator/services/FreifelderButton.h"
#include "navigator/services/StartForm.h"

#include <gtest/gtest.h>

using namespace mivo;

namespace {

TEST(FreifelderButton, ShowsForAddressListsOnly) {
    const navigator::ToolbarMember m = navigator::freifelderMember(12);
    EXPECT_EQ(m.caption, QStringLiteral("Freifelder "));
    EXPECT_EQ(m.tabIndex, 12);
    for (const auto& [typ, shown] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {501, false}, {0, false}}) {
        navigator::ToolbarContext c;
        c.akt_typ = typ;
        EXPECT_EQ(m.rule(c), shown) << typ;
    }
}

TEST(FreifelderButton, OpensTheBulkEditorByNameWithTheMarkedAddressesAndAsksForARefresh) {
    frame::ScopedAppContext context;
    frame::ScriptedMessageService messages;
    nav::EntryFormCall seen;
    // The handler writes to a local by reference, so it is unregistered before that local goes
    // away. Removing it also sets up the second click below, which finds no form.
    nav::registerEntryForm(QStringLiteral("freifelder"), [&seen](const nav::EntryFormCall& call) {
        seen = call;
        return true;
    });
    EXPECT_TRUE(navigator::freifelderClick({11, 4, 27}));
    nav::unregisterEntryForm(QStringLiteral("freifelder"));
    EXPECT_EQ(seen.form, QStringLiteral("freifelder"));
    EXPECT_TRUE(seen.modal);
    ASSERT_EQ(seen.args.size(), 1);
    // The whole selection travels as one list argument, in marking order: 11, 4, 27 is not sorted.
    EXPECT_EQ(seen.args.at(0).toList(), (QVariantList{qint64(11), qint64(4), qint64(27)}));
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
    EXPECT_TRUE(frame::appContext().refresh.labfrageneu);
    EXPECT_TRUE(messages.shown().empty());

    frame::appContext().refresh = {};
    EXPECT_FALSE(navigator::freifelderClick({11}));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("nicht verfügbar"));
}

}  // namespace
