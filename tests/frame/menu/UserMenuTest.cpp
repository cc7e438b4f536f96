#include "frame/core/AppContext.h"
#include "tests/support/SchemaTables.h"
#include "frame/menu/UserMenu.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::frame;

namespace {

class UserMenuTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        db = scratch.connect();
        test::createSchemaTables(*db, {"kategorien", "katzuordnung"});
        for (int k : {30, 40, 50})
            db->exec(QStringLiteral("INSERT INTO kategorien (kat_nid) VALUES (?)"), {k});
        db->exec(QStringLiteral("UPDATE kategorien SET row_deleted = %1 WHERE kat_nid = 50").arg(db->trueLiteral()));
        // user 7 in groups 30 and 40 (type 8), filed in 50 (deleted group) and in 60 as another type
        const QVariantList links[] = {{1, 7, 30, 8}, {2, 7, 40, 8}, {3, 7, 50, 8}, {4, 7, 30, 1}, {5, 8, 40, 8}};
        for (const QVariantList& l : links)
            db->exec(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus) VALUES (?, ?, ?, ?)"), l);
        ASSERT_TRUE(dir.isValid());
        menuFile = dir.filePath(QStringLiteral("tb_menu.csv"));
        QFile m(menuFile);
        ASSERT_TRUE(m.open(QIODevice::WriteOnly));
        m.write("nr;typ;menutext;name1;umenu;befehl;key;keytext;ldisabled;csystem\n"
                "A;D;Datei;pad;datei;;;;0;1\n"
                "A1;U;Eins;datei;;DO eins;F2;F2;0;1\n"
                "A2;U;Zwei;datei;;DO zwei;F3;F3;0;1\n"
                "A3;U;Drei;datei;;DO drei;F4;F4;0;1\n");
    }
    void createLocks() {
        test::createSchemaTables(*db, {"tb_person"});
        const QVariantList rows[] = {{-40, 0, "A1"}, {0, 30, "A2"}, {7, 0, "A3"}};
        for (const QVariantList& r : rows)
            db->exec(QStringLiteral("INSERT INTO tb_person (pers_nr, pers_grp, gesp_mnr) VALUES (?, ?, ?)"), r);
        db->exec(QStringLiteral("UPDATE tb_person SET row_deleted = %1 WHERE pers_nr = 7").arg(db->trueLiteral()));
    }
    QStringList enabledItems(const MenuBarModel& m) {
        QStringList out;
        for (const MenuEntry& e : m.popup(QStringLiteral("datei"))->entries)
            if (e.enabled)
                out << e.nr;
        return out;
    }

    test::ScratchDatabase scratch{GetParam()};
    std::unique_ptr<db::Database> db;
    QTemporaryDir dir;
    QString menuFile;
    ScopedAppContext context;
};

TEST_P(UserMenuTest, GroupsComeFromLiveTypeEightFolders) {
    QVector<int> groups = userGroups(*db, 7);
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, (QVector<int>{30, 40}));
    EXPECT_TRUE(userGroups(*db, 99).isEmpty());
}

TEST_P(UserMenuTest, MissingLocksTableLocksNothingAndEveryGroupsLocksApply) {
    context.context().user.nuserlogin = 7;
    EXPECT_EQ(enabledItems(usermenu2(*db, menuFile)), (QStringList{"A1", "A2", "A3"}));

    createLocks();
    EXPECT_EQ(readMenuLocks(*db).size(), 2u) << "deleted lock rows do not count";
    EXPECT_EQ(enabledItems(usermenu2(*db, menuFile)), (QStringList{"A3"}));
    context.context().user.nuserlogin = 8;  // only in group 40
    const MenuBarModel m = usermenu2(*db, menuFile);
    EXPECT_EQ(enabledItems(m), (QStringList{"A2", "A3"}));
    EXPECT_EQ(m.globalShortcuts().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, UserMenuTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
