#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "tests/support/TestDatabases.h"
#include "ui/main/Hauptfrm.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

class MainWindow : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        frame::AppContext& ctx = context.context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = 1;
        ctx.paths.capplication = QStringLiteral("mivo");
        settings = frame::LocalSettings::open(folder.filePath(QStringLiteral("settings.db")));
        ctx.services.localSettings = settings.get();
    }
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
    std::unique_ptr<frame::LocalSettings> settings;
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
};

TEST_P(MainWindow, ReopensOnTheChosenGroup) {
    {
        nav::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
        EXPECT_TRUE(window.registryMessages().isEmpty());
        EXPECT_EQ(window.haupt().selectedGroup(), QStringLiteral("Startseite"));
        window.show();
        window.haupt().selectGroup(QStringLiteral("Einkauf"));
        EXPECT_TRUE(window.close());
    }
    nav::Hauptfrm again(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    EXPECT_EQ(again.haupt().selectedGroup(), QStringLiteral("Einkauf"));
}

TEST_P(MainWindow, EndeabfragenNoKeepsTheWindow) {
    settings->savesetting(QStringLiteral("Endeabfragen"), QStringLiteral("1"));
    nav::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.show();
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(window.close());
    frame::appContext().run.lautoabmelden = true;
    EXPECT_TRUE(window.close());
}

TEST_P(MainWindow, PickerEscapeAndOkRestoreGlobals) {
    nav::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1000, 800);
    window.show();
    frame::appContext().nav.akt_ckey = QStringLiteral("CALLER");
    const auto rows = nav::menuBaumForEdition(nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows, 0);
    {
        nav::Auswahl picker(*db, rows, 1, &window);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Auswahl"));
        EXPECT_EQ(picker.width(), 900);
        frame::appContext().nav.akt_ckey = QStringLiteral("INSIDE");
        frame::appContext().pick = {};
        QTimer::singleShot(0, &picker, [&picker] { QTest::keyClick(&picker, Qt::Key_Escape); });
        picker.exec();
        EXPECT_EQ(frame::appContext().pick.nnummer, -1);
        EXPECT_EQ(frame::appContext().pick.npos, -1);
    }
    EXPECT_EQ(frame::appContext().nav.akt_ckey, QStringLiteral("CALLER"));
    {
        nav::Auswahl picker(*db, rows, 1, &window);
        QTimer::singleShot(0, &picker, [&picker] { picker.haupt().okButton()->click(); });
        picker.exec();
        EXPECT_EQ(frame::appContext().pick.nnummer, 0);  // no list: 0
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MainWindow, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
