/*
 * Checks that the expand state and favourites of the folder tree survive a program restart, while
 * the selected node does not. The navigator functions take no tenant; they work on the one set in
 * the application context, so restart() both reopens the settings file and switches the tenant.
 */
#include "NavTenant.h"

#include "navigator/services/TreeState.h"

using namespace mivo;
using mivo::test::NavTenant;

namespace {

class TreeStateTest : public NavTenant {
protected:
    void restart(const QString& tenant) {
        // The program ends and starts again: the settings file is opened anew and the start-up
        // drops the tenant's saved selections.
        frame::appContext().services.localSettings = nullptr;
        // The old store is destroyed before the same file is opened again, so later reads come
        // from the file and not from memory. The context's pointer was cleared first and so does
        // not dangle in between.
        settings.reset();
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        frame::appContext().services.localSettings = settings.get();
        frame::appContext().tenant.cmandant = tenant;
        // Only this tenant's rows go; selections saved under another tenant stay in the file.
        settings->removeRows(QStringLiteral("Selected"), tenant);
    }
};

TEST_P(TreeStateTest, ExpandStateFavouritesAndSelectionPerTenant) {
    frame::appContext().tenant.cmandant = QStringLiteral("firma_a");
    navigator::saveExpanded(0, QStringLiteral("ADR1"), false);
    navigator::saveExpanded(1, QStringLiteral("ADR1"), true);
    navigator::setFavourite(QStringLiteral("K7"), true);
    navigator::setFavourites({QStringLiteral("K71"), QStringLiteral("K72")}, true);
    navigator::saveSelectedNode(0, 3, QStringLiteral("K7"));
    EXPECT_EQ(navigator::selectedNode(0, 3), QStringLiteral("K7"));
    EXPECT_EQ(navigator::selectedNode(0, 4), QString());

    restart(QStringLiteral("firma_a"));
    EXPECT_FALSE(navigator::isExpanded(0, QStringLiteral("ADR1")));
    EXPECT_TRUE(navigator::isExpanded(1, QStringLiteral("ADR1")));
    EXPECT_TRUE(navigator::isExpanded(0, QStringLiteral("ADR2")));  // default "T"
    for (const char* key : {"K7", "K71", "K72"})
        EXPECT_TRUE(navigator::isFavourite(QString::fromUtf8(key))) << key;
    EXPECT_EQ(navigator::selectedNode(0, 3), QString());  // a selection lasts one program run

    // Another tenant on the same workstation has its own tree state.
    restart(QStringLiteral("firma_b"));
    EXPECT_TRUE(navigator::isExpanded(0, QStringLiteral("ADR1")));
    EXPECT_FALSE(navigator::isFavourite(QStringLiteral("K7")));
    // Setting and clearing K7 for firma_b must leave the favourite saved by firma_a untouched.
    navigator::setFavourite(QStringLiteral("K7"), true);
    navigator::setFavourite(QStringLiteral("K7"), false);
    restart(QStringLiteral("firma_a"));
    EXPECT_TRUE(navigator::isFavourite(QStringLiteral("K7")));
}

INSTANTIATE_TEST_SUITE_P(Engines, TreeStateTest, ::testing::Values(db::Engine::SQLite), mivo::test::EngineParamName());

}  // namespace
