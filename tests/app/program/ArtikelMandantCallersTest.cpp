// The article transfer to another tenant as the program registers it: the list member hands the
// marked ids to `exportarticlesintoclient`, which offers the program folder's other tenants and
// copies the articles into the one chosen.
#include "exchange/forms/MandantExportForm.h"
#include "frame/core/AppContext.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Null as long as no dialog is visible. The first test polls on that, and the second takes it as
// proof that nothing was opened.
exchange::forms::MandantExportForm* offenerDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<exchange::forms::MandantExportForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

class ArtikelMandantCallers : public ProgramTenant {
protected:
    // A second tenant "daten.werk2" beside the one at work, made as the program makes one.
    void zweiterMandant() {
        // The dialog is expected to offer this folder as "Werk2", so the name here and the texts
        // checked in the first test belong together.
        const QString ordner = home.filePath(s("daten.werk2"));
        ASSERT_TRUE(QDir().mkpath(ordner));
        // For SQLite the database is a file inside the tenant's folder. For a server engine the
        // data lies in a scratch database, and the folder only gets the configuration that points
        // to it.
        if (GetParam() == db::Engine::SQLite) {
            ziel = db::Database::open(db::ConnectionInfo::sqlite(QDir(ordner).filePath(frame::kTenantDatabaseFile)));
        } else {
            zielScratch = std::make_unique<ScratchDatabase>(GetParam());
            ziel = zielScratch->connect();
            ASSERT_TRUE(writeServerConfig(ordner, zielScratch->info()));
        }
        // The creator runs on the new database for either engine; the first test later counts rows
        // of `artikel` in it, so the tables must exist by then.
        frame::tenantDatabaseCreator()(*ziel);
    }
    void TearDown() override {
        // The connection goes before the scratch database it was opened from, and the base class
        // clears up last. The members are declared in the order that gives the same sequence on
        // plain destruction.
        ziel.reset();
        zielScratch.reset();
        ProgramTenant::TearDown();
    }
    bool oeffnen(const QVariantList& ids) {
        // The marked ids travel as one list under the key `aArticleID`, inside a single map
        // parameter. The result is passed on as it is, so false means that no dialog was run.
        return nav::openEntryForm({s("exportarticlesintoclient"), {QVariantMap{{s("aArticleID"), ids}}}, true, false});
    }
    std::unique_ptr<ScratchDatabase> zielScratch;
    std::unique_ptr<db::Database> ziel;
};

TEST_P(ArtikelMandantCallers, TheChosenTenantReceivesTheMarkedArticles) {
    zweiterMandant();
    const qint64 a = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("P-100")}, {s("art_ckbez"), s("Profil 100")}});
    const qint64 b = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("P-200")}, {s("art_ckbez"), s("Profil 200")}});
    // The third article is never marked. It is the control for the last check, which expects no
    // copy of it in the target.
    insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("P-300")}});
    frame::ScriptedMessageService messages;
    QStringList angeboten;
    // Works the dialog while `oeffnen` is still running. It is a std::function and not `auto`
    // because it names itself: as long as no dialog is visible it queues itself again after 20 ms.
    std::function<void()> imDialog = [&] {
        exchange::forms::MandantExportForm* f = offenerDialog();
        if (!f) {
            QTimer::singleShot(20, imDialog);
            return;
        }
        for (int i = 0; i < f->mandant->count(); ++i)
            angeboten << f->mandant->itemText(i);
        f->mandant->setFocus();
        // Home moves the box to its first entry through the keyboard, as a user would. With
        // "Werk2" as the only entry expected, that is the tenant chosen.
        QTest::keyClick(f->mandant, Qt::Key_Home);
        QTest::mouseClick(f->ok, Qt::LeftButton);
        // If OK left the dialog open, it is cancelled, so that the opening call can return and the
        // checks below fail instead of the test hanging.
        if (f->isVisible())
            f->abbrechen->click();
    };
    // Must be queued before the call: the checks after `oeffnen` expect the dialog to have been
    // read and answered by the time it returns.
    QTimer::singleShot(0, imDialog);
    EXPECT_TRUE(oeffnen({a, b}));
    EXPECT_EQ(angeboten, QStringList{s("Werk2")}) << "the tenant at work is not offered";
    ASSERT_FALSE(messages.shownTexts().isEmpty());
    EXPECT_EQ(messages.shownTexts().last(), s("2 Artikel wurden an den Mandanten Werk2 übertragen."));
    // The flag is bound as a parameter, so the same statement serves each engine whatever its
    // spelling of a boolean.
    EXPECT_EQ(ziel->scalar(s("SELECT COUNT(*) FROM artikel WHERE art_nnr IN ('P-100', 'P-200') AND row_deleted = ?"), {false}).toInt(), 2);
    EXPECT_EQ(ziel->scalar(s("SELECT COUNT(*) FROM artikel WHERE art_nnr = 'P-300'")).toInt(), 0) << "only the marked ones";
}

TEST_P(ArtikelMandantCallers, NoMarkedArticleOrNoOtherTenantOpensNothing) {
    struct Fall {
        const char* name;
        bool mitArtikel;
        const char* meldung;
    };
    // `zweiterMandant` is not called here, so neither case has another tenant. The first still
    // expects the message about the selection, which fixes the order: the marked ids are checked
    // before the tenants.
    const std::vector<Fall> faelle{
        {"nothing marked", false, "Bitte wählen Sie die Artikel aus, die an einen anderen Mandaten übertragen werden sollen!"},
        {"no other tenant", true, "Es ist kein anderer Mandant vorhanden, an den die Artikel übertragen werden können."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::ScriptedMessageService messages;
        const QVariantList ids = f.mitArtikel ? QVariantList{insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("X")}})} : QVariantList{};
        EXPECT_FALSE(oeffnen(ids));
        // Comparing the whole list also proves that exactly one message came, with no second one
        // after it.
        EXPECT_EQ(messages.shownTexts(), QStringList{s(f.meldung)});
        EXPECT_EQ(offenerDialog(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelMandantCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
