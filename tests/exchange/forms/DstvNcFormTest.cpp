// The form `dstv-nc` opened by name as the articles toolbar's "NC-Dateien" opens it: no folder or
// a folder without NC files opens nothing, the parts from 800 mm in the grid, OK writing the
// cutting list through the save dialog, a cancelled save writing nothing; a picture when
// MIVO_SCREENSHOT_DIR is set.
#include "app/CadForms.h"
#include "exchange/forms/DstvNcForm.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "output/Services.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mivo;
using exchange::forms::DstvNcForm;

namespace {

const QString kFixtures = QStringLiteral(MIVO_CAD_FIXTURES);

class Speicherwahl : public output::Shell {
public:
    bool open(const QString&, QString&) override { return false; }
    bool print(const QString&, QString&) override { return false; }
    std::optional<QString> askSaveFile(const QString& prompt, const QString& name, const QString& endung) override {
        gefragt = prompt + QLatin1Char('|') + name + QLatin1Char('|') + endung;
        return antwort;
    }
    std::optional<QString> antwort;
    QString gefragt;
};

class DstvNcFormular : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"uiconfig"});
        context = std::make_unique<frame::ScopedAppContext>();
        context->context().tenant.database = db.get();
        app::registerCadForms();
        output::setShell(&shell);
        vorher = exchange::forms::dstvNcDialoge().ordner;
        exchange::forms::dstvNcDialoge().ordner = [this](const QString&) { return gewaehlt; };
    }
    void TearDown() override {
        exchange::forms::dstvNcDialoge().ordner = vorher;
        output::setShell(nullptr);
        context.reset();
        db.reset();
        scratch.reset();
    }
    // Opens the form by name and runs `handeln` on it while it is shown; false when it did not open.
    bool oeffnen(const std::function<void(DstvNcForm&)>& handeln) {
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<DstvNcForm*>(w); f && f->isVisible())
                    handeln(*f);
        });
        return nav::openEntryForm({QStringLiteral("dstv-nc"), {}, true, false});
    }

    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    frame::ScriptedMessageService messages;
    Speicherwahl shell;
    QString gewaehlt;
    std::function<QString(const QString&)> vorher;
    QTemporaryDir ziel;
};

TEST_P(DstvNcFormular, NoFolderOrNoNcFileOpensNothing) {
    EXPECT_FALSE(oeffnen([](DstvNcForm&) { ADD_FAILURE() << "no folder chosen"; }));
    gewaehlt = ziel.path();
    EXPECT_FALSE(oeffnen([](DstvNcForm&) { ADD_FAILURE() << "an empty folder"; }));
    EXPECT_TRUE(messages.shownTexts().contains(QStringLiteral("Keine NC-dateien in diesem Ordner gefunden")));
}

TEST_P(DstvNcFormular, GridShowsThePartsAndOkWritesTheList) {
    gewaehlt = kFixtures + QStringLiteral("/nc");
    const QString datei = ziel.filePath(QStringLiteral("saege.opti"));
    shell.antwort = datei;
    bool gesehen = false;
    EXPECT_TRUE(oeffnen([&](DstvNcForm& f) {
        gesehen = true;
        EXPECT_EQ(f.grid->rowCount(), 5) << "799.99 mm left out";
        EXPECT_EQ(f.grid->columnCount(), 24);
        EXPECT_EQ(f.grid->item(0, 6)->text(), QStringLiteral("BL10")) << "the plate is shown";
        EXPECT_EQ(f.grid->item(2, 8)->text(), QStringLiteral("9591.00"));
        if (const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR"); !dir.isEmpty())
            test::bildschirmfoto(dir + QStringLiteral("/dstv-nc.png"));
        f.ok->click();
    }));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(shell.gefragt, QStringLiteral("Speichern|test.opti|OPTI"));
    QFile geschrieben(datei), erwartet(kFixtures + QStringLiteral("/schnittliste.opti"));
    ASSERT_TRUE(geschrieben.open(QIODevice::ReadOnly));
    ASSERT_TRUE(erwartet.open(QIODevice::ReadOnly));
    EXPECT_EQ(geschrieben.readAll(), erwartet.readAll());
}

TEST_P(DstvNcFormular, CancelledSaveWritesNothingAndCancelCloses) {
    gewaehlt = kFixtures + QStringLiteral("/nc");
    EXPECT_TRUE(oeffnen([&](DstvNcForm& f) {
        EXPECT_FALSE(f.okClick()) << "the save dialog was cancelled";
        EXPECT_TRUE(f.isVisible());
        f.abbrechen->click();
    }));
    EXPECT_TRUE(ziel.isValid());
    EXPECT_TRUE(QDir(ziel.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, DstvNcFormular, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
