/*
 * Checks how clicks on a list's option boxes turn into refresh flags and stored settings, and how
 * a saved sort string turns into sort keys. The click tests share a fixture that places a
 * temporary settings store in the application context, where optionBoxClicked writes and
 * storedOptionBox reads. The sort test needs neither and works on a result set with columns but no
 * rows.
 */
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "navigator/lists/OptionBoxes.h"
#include "navigator/services/NavSettings.h"
#include "navigator/services/OptionBoxClick.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace mivo;

namespace {

class OptionBoxClickTest : public ::testing::Test {
protected:
    // Runs before each test with a new directory and store, so no box state carries over. The
    // context gets a plain pointer while the settings member keeps ownership.
    void SetUp() override {
        context = std::make_unique<frame::ScopedAppContext>();
        context->context().paths.capplication = QStringLiteral("mivo");
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        context->context().services.localSettings = settings.get();
    }
    // Declared first and therefore destroyed last: the store is released before its directory is
    // removed.
    QTemporaryDir folder;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
};

// Box 3 only widens the cached list; boxes 1, 4 and 5 need the full query. Boxes 1, 3 and 4
// keep their state per type code, box 5 keeps nothing.
TEST_F(OptionBoxClickTest, ClickSetsItsFlagsAndKeepsTheStatePerType) {
    struct Case {
        int box;
        bool full, relist, newEntry;
        const char* section;  // nullptr: nothing kept
    };
    const Case cases[] = {
        {1, true, true, true, "Ausblenden"},
        {3, false, true, false, "alleanzeigen"},
        {4, true, true, false, "freifelder"},
        {5, true, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Fresh for each case, so flags raised by one box cannot hide a missing flag of the next.
        frame::RefreshRequests flags;
        navigator::optionBoxClicked(c.box, 11, true, flags);
        EXPECT_EQ(flags.labfrageneu, c.full);
        EXPECT_EQ(flags.laktualisieren, c.relist);
        EXPECT_EQ(flags.lneuereintrag, c.newEntry);
        if (!c.section) {
            EXPECT_FALSE(navigator::storedOptionBox(c.box, 11));
            continue;
        }
        EXPECT_EQ(navigator::getsetting(QStringLiteral("_11"), QString(), QString::fromLatin1(c.section)).toString(), QStringLiteral("1"));
        EXPECT_TRUE(navigator::storedOptionBox(c.box, 11));
        EXPECT_EQ(navigator::storedOptionBox(c.box, 14), c.box == 1) << "another type keeps its own state (box 1 ticked at first)";
        navigator::optionBoxClicked(c.box, 11, false, flags);
        EXPECT_FALSE(navigator::storedOptionBox(c.box, 11));
        // Unticking stores "0". For box 1 this matters, because with no entry it counts as ticked
        // and the user's choice would be lost.
        EXPECT_EQ(navigator::getsetting(QStringLiteral("_11"), QString(), QString::fromLatin1(c.section)).toString(), QStringLiteral("0"));
    }
}

TEST_F(OptionBoxClickTest, DefaultsBeforeTheFirstClickAndTheTenantsOwnStates) {
    EXPECT_TRUE(navigator::storedOptionBox(1, 11)) << "done entries are hidden until the user shows them";
    // The default of box 1 depends on the type: ticked for 11 and 14, not for 4.
    EXPECT_FALSE(navigator::storedOptionBox(1, 4));
    EXPECT_FALSE(navigator::storedOptionBox(3, 11));
    EXPECT_FALSE(navigator::storedOptionBox(4, 11));
    // With a tenant the click writes the tenant's section; the plain one stays as it was.
    frame::RefreshRequests flags;
    // The order of steps matters: the plain section must hold a tick before the tenant is set, or
    // the fallback could not be seen.
    navigator::optionBoxClicked(3, 11, true, flags);
    context->context().tenant.cmandant = QStringLiteral("Zweig");
    EXPECT_TRUE(navigator::storedOptionBox(3, 11)) << "falls back to the plain section";
    navigator::optionBoxClicked(3, 11, false, flags);
    EXPECT_FALSE(navigator::storedOptionBox(3, 11));
    context->context().tenant.cmandant.clear();
    // The tenant's untick has left the plain section ticked.
    EXPECT_TRUE(navigator::storedOptionBox(3, 11));
}

TEST(UserSortTest, SavedSortOfAPlanningListKeepsTheGroupsInFront) {
    // The names are in mixed case while the saved items are not, so the expected keys show that
    // matching ignores case.
    navigator::lists::ResultSet rows({QStringLiteral("gruppe"), QStringLiteral("Kunde"), QStringLiteral("Termin"), QStringLiteral("interne_id")},
                          {navigator::lists::ColumnKind::Text, navigator::lists::ColumnKind::Text, navigator::lists::ColumnKind::Date, navigator::lists::ColumnKind::Integer}, 3);
    struct Case {
        const char* setting;
        int typeCode;
        const char* keys;  // column and "+" or "-" for each key
    };
    // For type 40, gruppe goes in front, descending, unless the saved sort names it; then its
    // saved direction stays. Type 11 gets no such key. An unknown column such as WEG is dropped,
    // and with nothing left gruppe is not added either.
    const Case cases[] = {
        {"KUNDE,kunde,ASCENDING;TERMIN,termin,DESCENDING", 40, "gruppe- Kunde+ Termin-"},
        {"GRUPPE,gruppe,ASCENDING;KUNDE,kunde,ASCENDING", 40, "gruppe+ Kunde+"},
        {"KUNDE,kunde,ASCENDING", 11, "Kunde+"},
        {"WEG,weg,ASCENDING", 40, ""},  // no usable item: the order stays as read
        {"", 40, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        QStringList got;
        for (const navigator::lists::SortKey& k : navigator::lists::savedSort(QString::fromUtf8(c.setting), rows, c.typeCode))
            got << k.column + (k.descending ? u'-' : u'+');
        EXPECT_EQ(got.join(u' '), QString::fromUtf8(c.keys));
    }
}

}  // namespace
