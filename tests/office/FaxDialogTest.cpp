// The fax dialog: the address's fax numbers in its working list, the formed number, the answers.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/forms/FaxDialog.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// The literals here contain umlauts and ß, so they are converted explicitly from UTF-8.
QString t(const char* text) { return QString::fromUtf8(text); }

class FaxDialogTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The dialog gets its database as an argument, but the application context is filled as well.
    // The context keeps a plain pointer to the connection, which stays owned by the fixture.
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"adresse", "kommunikation"});
        context.context().tenant.database = db.get();
        context.context().paths.cdatapath = folder.path();
    }
    // Creates an address with one kom_nart 1 entry, "0511 999", and the given fax numbers as
    // kom_nart 3. The first entry is a decoy: a dialog that ignored kom_nart could show it where a
    // fax number or an empty box is expected.
    qint64 adresse(const char* kurz, std::initializer_list<std::pair<int, const char*>> faxe) {
        const qint64 id = insertKeyedRow(*db, t("adresse"), t("adr_nid"),
                                         {{t("adr_cmatch"), t(kurz)}, {t("adr_cname"), t("Metallbau")}, {t("adr_cort"), t("Hannover")},
                                          {t("adr_cplz"), t("30159")}});
        insertKeyedRow(*db, t("kommunikation"), t("kom_nid"), {{t("kom_nadrid"), id}, {t("kom_nart"), 1}, {t("kom_nartlfd"), 1}, {t("kom_cwert"), t("0511 999")}});
        for (const auto& [lfd, wert] : faxe)
            insertKeyedRow(*db, t("kommunikation"), t("kom_nid"), {{t("kom_nadrid"), id}, {t("kom_nart"), 3}, {t("kom_nartlfd"), lfd}, {t("kom_cwert"), t(wert)}});
        return id;
    }
    QTemporaryDir folder;
    // Members are destroyed in reverse order: the messages and the context go first, then the
    // connection, then the scratch database it is connected to. Moving the context above db would
    // leave it holding a dead pointer for a while.
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
    frame::ScriptedMessageService meldungen;
};

TEST_P(FaxDialogTest, NumbersOfTheAddress) {
    // The second number is stored before the first, so a list that followed the order of insertion
    // instead of kom_nartlfd would fail the first case.
    const qint64 beide = adresse("Weiß GmbH", {{2, "0511/2"}, {1, "0511/123456"}});
    const qint64 nurZweite = adresse("Zweite", {{2, "030 7777"}});
    const qint64 keine = adresse("Keine", {});
    // The expected index counts from 0, whereas faxWaehlen further down takes 1 or 2. With only a
    // second number present, the dialog has to preselect index 1 by itself.
    const struct {
        const char* name;
        qint64 id;
        int wahl;  // 0 Fax, 1 Fax2
        const char* gezeigt;
    } faelle[] = {{"first fax first", beide, 0, "0511/123456"}, {"only the second", nurZweite, 1, "030 7777"},
                  {"none", keine, 0, ""}, {"unknown address", 999999, 0, ""}};
    for (const auto& f : faelle) {
        office::forms::FaxDialog d(*db, f.id, t("0511 1"));
        EXPECT_EQ(d.windowTitle(), t("Faxen"));
        EXPECT_EQ(d.faxAuswahl()->currentIndex(), f.wahl) << f.name;
        EXPECT_EQ(d.gewaehlteNummer()->text(), t(f.gezeigt)) << f.name;
        EXPECT_EQ(d.nummerBox()->text(), t("0511 1")) << f.name;  // the given number stays
    }

    // Fax2 for an address with one fax: an empty row, nothing stored; back to Fax; formed by the button.
    office::forms::FaxDialog d(*db, beide, {});
    // Switching to the second fax shows that number in its stored form; the dialog does not
    // reformat it on selection.
    d.faxWaehlen(2);
    EXPECT_EQ(d.gewaehlteNummer()->text(), t("0511/2"));
    office::forms::FaxDialog e(*db, nurZweite, {});
    // Choosing the missing first fax shows an empty number. The count of 1 afterwards proves that
    // the blank row lives in the dialog's working list and was not written to the table.
    e.faxWaehlen(1);
    EXPECT_EQ(e.gewaehlteNummer()->text(), QString());
    EXPECT_EQ(db->scalar(t("SELECT COUNT(*) FROM kommunikation WHERE kom_nadrid = ? AND kom_nart = 3"), {nurZweite}).toInt(), 1);
    d.faxWaehlen(1);
    // Taking over the number is what formats it: "0511/123456" loses the leading zero of the area
    // code and the slash, and becomes "+49 (511) 123456".
    d.nummerUebernehmen();
    EXPECT_EQ(d.nummerBox()->text(), t("+49 (511) 123456"));
}

TEST_P(FaxDialogTest, Answers) {
    const qint64 id = adresse("Weiß GmbH", {{1, "0511/123456"}});
    office::forms::FaxDialog d(*db, id, {});
    // With no number in the box, confirming is refused. Comparing the complete list of messages
    // also proves that just this one was shown.
    EXPECT_FALSE(d.bestaetigen());
    EXPECT_EQ(meldungen.shownTexts(), QStringList{t("Bitte geben Sie eine Fax-Nummer ein")});
    d.nummerBox()->setText(t("0511 / 99"));  // typed by hand: taken unchanged
    ASSERT_TRUE(d.bestaetigen());
    EXPECT_FALSE(d.labort());
    EXPECT_EQ(d.cfax(), t("0511 / 99"));
    EXPECT_EQ(d.cfaxname(), t("Weiß GmbH"));
    // Rejecting after a successful confirmation sets the abort flag again, so labort reflects the
    // last answer given.
    d.reject();
    EXPECT_TRUE(d.labort());
}

// With MIVO_SHOT_DIR set (under Xvfb): the dialog as the print dialog opens it, and the screen.
TEST_P(FaxDialogTest, Bildschirmfoto) {
    const QString dir = qEnvironmentVariable("MIVO_SHOT_DIR");
    // A picture from one engine is enough, since the engine makes no difference to the layout
    // being looked at.
    if (dir.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    const qint64 id = adresse("Metallbau Weiß GmbH", {{1, "0511/123456"}, {2, "0511/123457"}});
    office::forms::FaxDialog d(*db, id, t("+49 (511) 123456"));
    d.show();
    // Showing a window only queues its layout and paint events. Several rounds are processed so
    // that the dialog is drawn before it is captured.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QDir(dir).filePath(t("fax.png"))));
    // Captures the whole screen through an external program, window frame included, which grab
    // cannot do. The exit code is not checked, so the test does not depend on that program being
    // installed.
    QProcess::execute(t("import"), {t("-window"), t("root"), QDir(dir).filePath(t("fax_screen.png"))});
}

INSTANTIATE_TEST_SUITE_P(Engines, FaxDialogTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
