// The attachments dialog hands back the edited list and never saves the caller's tables.
#include "frame/core/AppContext.h"
#include "office/forms/AnhaengeDialog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/office/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/BaseAnhang.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

class AnhaengeDialogTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"notizen", "formsize", "uiconfig", "nummern"});
        context.context().tenant.database = db.get();
        quelle = dir.filePath(t("Zeichnung.pdf"));
        QFile f(quelle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
    }
    ui::FormSetup setup(db::DataSession* caller) {
        ui::FormSetup s;
        s.database = db.get();
        s.sharedSession = caller;
        s.formName = t("anhaenge");
        return s;
    }
    QTemporaryDir dir;
    QString quelle;
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
};

// OK in the caller's session hands the list back and leaves the caller's pending row pending;
// cancel reports labort, files already copied stay in the folder.
TEST_P(AnhaengeDialogTest, OkHandsBackCancelAborts) {
    db::DataSession caller(*db);
    db::Cursor& notiz = caller.openTable(t("notizen"), t("notizen"), db::OpenSpec::none());
    notiz.appendWithDefaults(true);
    const QString ordner = dir.filePath(t("Anhänge/ART/17"));
    const QString alt = t("/nicht/mehr/da.pdf");
    {
        office::forms::AnhaengeDialog d(setup(&caller), alt, ordner);
        EXPECT_EQ(d.windowTitle(), t("Anhänge"));
        EXPECT_EQ(d.liste(), alt) << "a list handed in is shown unchanged";
        d.anhang()->addFiles({quelle});
        d.ok();
        EXPECT_FALSE(d.labort());
        const QStringList zeilen = d.liste().split(QRegularExpression(t("[\r\n]+")), Qt::SkipEmptyParts);
        ASSERT_EQ(zeilen.size(), 2);
        EXPECT_EQ(zeilen.at(0), alt);
        EXPECT_TRUE(zeilen.at(1).startsWith(ordner)) << zeilen.at(1).toStdString();
    }
    EXPECT_TRUE(QFile::exists(QDir(ordner).filePath(t("Zeichnung.pdf"))));
    EXPECT_TRUE(caller.hasPendingChanges()) << "the caller's row is not saved by the dialog";
    EXPECT_EQ(db->scalar(t("SELECT COUNT(*) FROM notizen")).toInt(), 0);

    office::forms::AnhaengeDialog leer(setup(nullptr));
    EXPECT_TRUE(leer.liste().isEmpty());
    leer.anhang()->addFiles({quelle});
    leer.abbrechen();
    EXPECT_TRUE(leer.labort());
}

TEST_P(AnhaengeDialogTest, Bildschirmfoto) {
    if (!bildschirmfotosAn() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    office::forms::AnhaengeDialog d(setup(nullptr), quelle + t("\r\n/nicht/mehr/da.pdf"));
    EXPECT_TRUE(bildschirmfoto(d, t("anhaenge")));
}

INSTANTIATE_TEST_SUITE_P(Engines, AnhaengeDialogTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
