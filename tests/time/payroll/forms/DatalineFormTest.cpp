// The dialog `dataline` opened by name as the person list's toolbar member opens it: the
// period from the navigator's folder and the cut-off day, OK writing the file for the handed
// persons, a cancelled save dialog writing nothing; a picture when MIVO_ZEIT_SHOTS is set.
#include "tests/time/ZeitTenant.h"

#include "app/PayrollForms.h"
#include "frame/nav/EntryForms.h"
#include "output/Services.h"
#include "tests/support/Bildschirmfoto.h"
#include "time/payroll/forms/DatalineForm.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

using namespace mivo;
using mivo::test::t;

namespace {

using time::payroll::forms::DatalineForm;

// The save dialog answers with a fixed choice.
class Speicherwahl : public output::Shell {
public:
    // Only the save choice is scripted here; opening and printing are both answered with false and
    // leave the error text as it was.
    bool open(const QString&, QString&) override { return false; }
    bool print(const QString&, QString&) override { return false; }
    std::optional<QString> askSaveFile(const QString& prompt, const QString& name, const QString& endung) override {
        // The three arguments are joined with bars, so one comparison checks them together, as in
        // "Speichern|lohn.txt|TXT".
        gefragt = prompt + t("|") + name + t("|") + endung;
        return antwort;
    }
    // Without a value it stands for a cancelled save dialog. That is also its state before a test
    // assigns a path.
    std::optional<QString> antwort;
    QString gefragt;
};

class Dataline : public test::ZeitTenant {
protected:
    void SetUp() override {
        // The base goes first, because the lines below use its database, its context and its
        // insert helper.
        ZeitTenant::SetUp();
        test::createSchemaTables(*db, {"uiconfig"});
        app::registerPayrollForms();
        // The shell is a member of the fixture and is handed over by address, so TearDown has to
        // take it back before the fixture goes away.
        output::setShell(&shell);
        // 07:00 to 15:30 is 8.5 hours; less the break from 12:00 to 12:30 this leaves the 8 hours
        // of the model.
        const qint64 m = modell("Tag", {{8, "07:00", "15:30", 8, "12:00-12:30"}});
        // The personnel number is the first three letters of the surname, "Ers" and "Zwe", which
        // the file check below looks for. personen keeps this order: index 0 is Erster, index 1 is
        // Zweiter.
        for (const char* name : {"Erster", "Zweiter"})
            personen << insert("person", "per_nid",
                               {{t("per_cnummer"), t(name).left(3)}, {t("per_cnachname"), t(name)}, {t("per_cvorname"), t("A")},
                                {t("per_nazeid"), m}});
        frame::AppContext& ctx = context->context();
        // The folder key carries year and month: "_201503" is what makes the dialog start at 1
        // March 2015.
        ctx.nav.akt_ckey = t("_201503");
        ctx.nav.akt_nuser = int(personen[0]);
    }
    void TearDown() override {
        output::setShell(nullptr);
        ZeitTenant::TearDown();
    }
    // Opens the dialog by name and runs `handeln` on it while it is shown.
    void oeffnen(const QVariantList& args, const std::function<void(DatalineForm&)>& handeln) {
        bool gesehen = false;
        // The timer is queued before the dialog opens and fires from the event loop that runs
        // inside openEntryForm. The handler must end the dialog, as those below do with Cancel or
        // OK, so that the call can return.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<DatalineForm*>(w); f && f->isVisible()) {
                    gesehen = true;
                    handeln(*f);
                }
        });
        EXPECT_TRUE(nav::openEntryForm({t("dataline"), args, true, false}));
        // If the dialog never appeared, the expectations inside the handler would be skipped
        // silently; this check turns that into a failure.
        EXPECT_TRUE(gesehen);
    }

    Speicherwahl shell;
    QVector<qint64> personen;
};

TEST_P(Dataline, PeriodFromTheFolderAndTheCutOffDay) {
    oeffnen({}, [](DatalineForm& f) {
        EXPECT_EQ(f.olecontrol2->date(), QDate(2015, 3, 1));
        EXPECT_EQ(f.basetextbox1->text(), t("01.03.2015"));
        EXPECT_EQ(f.basetextbox2->text(), t("31.03.2015"));
        EXPECT_TRUE(f.basetextbox1->isReadOnly());
        f.cancelClick();
    });
    // With these two settings the period no longer follows the calendar month: March 2015 runs
    // from 21 February to 20 March. They are saved before the second dialog opens.
    frame::saveglobsetting(t("letztmonat"), t("2"));
    frame::saveglobsetting(t("letzttag"), t("20"));
    oeffnen({}, [](DatalineForm& f) {
        EXPECT_EQ(f.basetextbox1->text(), t("21.02.2015"));
        EXPECT_EQ(f.basetextbox2->text(), t("20.03.2015"));
        // A new date recomputes both ends at once. January 2015 also shows the step back over the
        // year: 21.12.2014 to 20.01.2015.
        f.olecontrol2->setDate(QDate(2015, 1, 15));
        EXPECT_EQ(f.basetextbox1->text(), t("21.12.2014"));
        EXPECT_EQ(f.basetextbox2->text(), t("20.01.2015"));
        f.cancelClick();
    });
}

TEST_P(Dataline, OkWritesTheHandedPersonsAndACancelledChoiceNothing) {
    const QString pfad = folder.filePath(t("lohn.txt"));
    shell.antwort = pfad;
    frame::AppContext& ctx = context->context();
    // The persons are handed over in reverse order of creation, so the file check can tell that
    // the given order is kept: Zweiter first, then Erster.
    ctx.nav.aid = {personen[1], personen[0]};
    oeffnen({QVariantList{personen[1], personen[0]}}, [](DatalineForm& f) { f.ok->click(); });
    EXPECT_EQ(shell.gefragt, t("Speichern|lohn.txt|TXT"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    // A person's block opens with a tab-separated line ended by CR LF, and an empty line parts it
    // from the block before.
    EXPECT_TRUE(inhalt.startsWith("@START@\tZwe\tZweiter, A\tZwe\t\r\n"));
    EXPECT_TRUE(inhalt.contains("\r\n\r\n@START@\tErs\tErster, A\tErs\t\r\n"));
    // After OK the marked persons are replaced by the single entry 0.
    EXPECT_EQ(ctx.nav.aid, QVector<qint64>{0});
    datei.close();
    // The file has to be gone before the cancelled run, or the exists check at the end would find
    // this one.
    QFile::remove(pfad);

    // One marked person and no file chosen: nothing written, the dialog closed all the same.
    ctx.nav.aid = {personen[1]};
    shell.antwort.reset();
    oeffnen({}, [](DatalineForm& f) {
        // The result is false although the dialog closes, so a caller can't read false as "still
        // open".
        EXPECT_TRUE(f.okClick() == false);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_EQ(ctx.nav.aid, QVector<qint64>{0});
}

TEST_P(Dataline, Bildschirmfoto) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    // One engine is enough for a picture; the others would only overwrite the same file name.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    ui::FormSetup s;
    s.database = db.get();
    s.formName = t("dataline");
    DatalineForm f(s, personen);
    f.move(0, 0);
    f.show();
    test::bildschirmfoto(QDir(ordner).filePath(t("dataline.png")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Dataline, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
