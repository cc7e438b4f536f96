// The labour-leasing form as the program registers it, on a new tenant: the navigator's node
// of type 3011 opens a new document, which is edited, saved and opened again; the sales form
// hands an existing kind-3011 document over to it; its invoice command reaches the program's
// invoice subsystem.
#include "app/LookupServices.h"
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Database.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/leasing/forms/AuftragAuelForm.h"
#include "sales/leasing/forms/LeihDatenseite.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/services/StartForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using sales::leasing::forms::AuftragAuelForm;

// Reads the literal as UTF-8, so umlauts in captions and table names such as "auftrag_aül" arrive
// intact.
QString s(const char* t) { return QString::fromUtf8(t); }

// Finds the form among the application's top-level windows, because neither startform nor
// openEntryForm gives the tests a pointer to it. A hidden form is passed over, and null means that
// no leasing form is on screen. The first visible match wins, so the tests close one form before
// they open the next.
AuftragAuelForm* offenesFormular() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<AuftragAuelForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Collects the windows first and deletes afterwards, since each deletion changes the set of
// top-level widgets. Deleting one window may also take another with it; the QPointer then reads
// null and the entry is skipped. Only leasing and sales forms are deleted, hidden ones included,
// and other windows stay.
void alleSchliessen() {
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        if (w && (qobject_cast<AuftragAuelForm*>(w.data()) || qobject_cast<sales::forms::AuftragForm*>(w.data())))
            delete w.data();
}

class LeasingFormCallers : public ProgramTenant {
protected:
    void SetUp() override {
        // The base set-up comes first: the steps below already use its database and its home
        // folder.
        ProgramTenant::SetUp();
        // The shipped navigator registry names the kind in the caption.
        QDir(home.path()).mkpath(s("menu"));
        QFile::copy(s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), home.filePath(s("menu/menubaum.csv")));
        // The services get this test's database, so the registration is repeated for each test.
        app::registerLookupServices(*db, s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
        insertKeyedRow(*db, s("umsatzsteuer"), s("ums_nid"),
                       {{s("ums_nsatz"), 19}, {s("ums_nart"), 1}, {s("ums_nguel"), QDate(2000, 1, 1)}, {s("ums_cbez"), s("19 %")}});
        kunde = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("MEYER")}, {s("adr_ckdnr"), s("10001")}});
        // The range the new document draws its number from: mask L-#### starting at 1 gives L-0001
        // for the first document.
        insertKeyedRow(*db, s("nummern"), s("num_nid"),
                       {{s("num_ckey"), s("AUE")}, {s("num_cmaske"), s("L-####")}, {s("num_nvon"), 1}, {s("num_nbis"), 9999}, {s("num_ntyp"), 1}});
    }
    void TearDown() override {
        // The forms go before the base class takes the tenant down, so none of them outlives the
        // database it was opened on.
        alleSchliessen();
        ProgramTenant::TearDown();
    }
    // Enters the subject as a user would: the text is set and then confirmed. A failed ASSERT_TRUE
    // leaves only this helper, not the calling test, which runs on to its own checks.
    void betreffSetzen(AuftragAuelForm& f, const char* text) {
        ui::BaseTextBox* b = f.daten()->feld(s("auf_cbetreff"));
        b->setText(s(text));
        ASSERT_TRUE(b->confirm());
    }
    // Reads the stored subject from the table, not from the form, so it proves that a save reached
    // the database. Trimming keeps any padding of the column out of the comparison.
    QString betreff(qint64 id) { return db->scalar(s("SELECT auf_cbetreff FROM auftrag WHERE auf_nid = ?"), {id}).toString().trimmed(); }

    qint64 kunde = 0;
};

TEST_P(LeasingFormCallers, TheNodeOpensANewDocumentEditedSavedAndReopened) {
    // Must stay alive for the whole test: both row and ctx.registry point into it.
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    const nav::MenuBaumRow* row = nav::findType(registry, 3011);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent, s("VERTRIEB"));
    // Stands before the first form opens, so that the check at the end sees the messages of both
    // rounds.
    frame::ScriptedMessageService m;
    navigator::StartFormContext ctx;
    ctx.db = db.get();
    ctx.registry = &registry;
    ctx.akt_typ = 3011;
    ctx.akt_key = row->key;
    ctx.nuser = 1;
    // Grants every right asked for, so the test does not depend on user rights.
    ctx.berechtigung = [](const QString&, int) { return true; };
    // Id 0 asks for a new document; the second call below passes a stored id instead.
    ASSERT_TRUE(navigator::startform(ctx, 0, false).opened);
    AuftragAuelForm* f = offenesFormular();
    ASSERT_NE(f, nullptr);
    // The number is already on the form before anything is saved.
    EXPECT_EQ(f->daten()->feld(s("auf_cfaufnr"))->text().trimmed(), s("L-0001"));
    betreffSetzen(*f, "Montage Halle 3");
    ASSERT_TRUE(f->okClick());
    // A new tenant holds no other document of this kind, so the status alone finds the saved row.
    // A missing row would read as 0 and stop the test at the next line.
    const qint64 id = db->scalar(s("SELECT auf_nid FROM auftrag WHERE auf_nstatus = 3011")).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(db->scalar(s("SELECT auf_cfaufnr FROM auftrag WHERE auf_nid = ?"), {id}).toString().trimmed(), s("L-0001"));
    EXPECT_EQ(betreff(id), s("Montage Halle 3"));
    // Without this, offenesFormular could return the first form again and the reopening would
    // prove nothing.
    alleSchliessen();

    ASSERT_TRUE(navigator::startform(ctx, id, false).opened);
    AuftragAuelForm* wieder = offenesFormular();
    ASSERT_NE(wieder, nullptr);
    EXPECT_EQ(wieder->doc().aufnid, id);
    // The title joins the kind's caption with the document number, which is why the set-up copies
    // the navigator registry.
    EXPECT_EQ(wieder->windowTitle(), s("Arbeitnehmerüberlassung L-0001"));
    EXPECT_EQ(wieder->daten()->feld(s("auf_cbetreff"))->text().trimmed(), s("Montage Halle 3"));
    betreffSetzen(*wieder, "Montage Halle 4");
    ASSERT_TRUE(wieder->okClick());
    EXPECT_EQ(betreff(id), s("Montage Halle 4"));
    // Saving an existing document must keep its number; drawing a second one would give L-0002.
    EXPECT_EQ(db->scalar(s("SELECT auf_cfaufnr FROM auftrag WHERE auf_nid = ?"), {id}).toString().trimmed(), s("L-0001"));
    // The internal form name must not turn up in any message shown to the user.
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("auftrag_aül"))) << t.toStdString();
}

TEST_P(LeasingFormCallers, TheSalesFormHandsAKind3011DocumentOver) {
    // The row is written straight into the table with a number of its own, L-0009, so the number
    // range plays no part here.
    const qint64 id = insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                                     {{s("auf_nstatus"), 3011}, {s("auf_cfaufnr"), s("L-0009")}, {s("auf_nadrid"), kunde},
                                      {s("auf_nust"), 1}, {s("auf_cbetreff"), s("Wartung")}});
    frame::ScriptedMessageService m;
    // The call names the table "auftrag", not the leasing form. It is the stored auf_nstatus of
    // 3011 that must lead to the leasing form.
    ASSERT_TRUE(nav::openEntryForm({s("auftrag"), {id}, false}));
    AuftragAuelForm* f = offenesFormular();
    ASSERT_NE(f, nullptr) << m.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(f->doc().aufnid, id);
    // The sales form did not open itself.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<sales::forms::AuftragForm*>(w) && w->isVisible());
    betreffSetzen(*f, "Wartung Presse 2");
    ASSERT_TRUE(f->okClick());
    EXPECT_EQ(betreff(id), s("Wartung Presse 2"));
    alleSchliessen();
    // The same route a second time: the subject is now read from a newly opened form, so it must
    // have come from the database.
    ASSERT_TRUE(nav::openEntryForm({s("auftrag"), {id}, false}));
    ASSERT_NE(offenesFormular(), nullptr);
    EXPECT_EQ(offenesFormular()->daten()->feld(s("auf_cbetreff"))->text().trimmed(), s("Wartung Presse 2"));
    // The invoice command reaches the program's invoice subsystem.
    EXPECT_TRUE(nav::hasSubsystem(s("leiharbeit_rechnung")));
    // None of the messages collected since the start may say that something is unavailable.
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

// Pictures of each tab as the program shows them (MIVO_SHOT_LEIH names the file prefix; under
// Xvfb with QT_QPA_PLATFORM=xcb).
TEST_P(LeasingFormCallers, Screenshot) {
    // Runs only when a file prefix is given, and only on SQLite; the file names do not carry the
    // engine, so a second engine would overwrite the pictures.
    const QString datei = qEnvironmentVariable("MIVO_SHOT_LEIH");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    // The two address rows hold the same texts that the document below carries in auf_mrans and
    // auf_mans.
    insertKeyedRow(*db, s("anschrift"), s("ans_nid"), {{s("ans_nadrid"), kunde}, {s("ans_nstans"), 1}, {s("ans_mans"), s("Meyer GmbH\nBuchhaltung\nHafenstr. 4\n28195 Bremen")}});
    insertKeyedRow(*db, s("anschrift"), s("ans_nid"), {{s("ans_nadrid"), kunde}, {s("ans_nstans"), 2}, {s("ans_mans"), s("Meyer GmbH\nWerk Süd\nAm Deich 9\n28197 Bremen")}});
    insertKeyedRow(*db, s("notizen"), s("not_nid"), {{s("not_nadrid"), kunde}, {s("not_text"), s("Nur mit Sicherheitsschuhen")}, {s("not_wichtig"), true},
                                                     {s("not_datum"), QDate(2026, 2, 3)}, {s("not_cuserkz"), s("MK")}});
    const qint64 id = insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                                     {{s("auf_nstatus"), 3011}, {s("auf_cfaufnr"), s("L-0009")}, {s("auf_nadrid"), kunde}, {s("auf_nust"), 1},
                                      {s("auf_cbetreff"), s("Montage Förderanlage Halle 3")}, {s("auf_ckonr"), s("B-4711")},
                                      {s("auf_deing"), QDate(2026, 3, 2)}, {s("auf_dldate"), QDate(2026, 3, 9)}, {s("auf_dadatum"), QDate(2026, 5, 29)},
                                      {s("auf_mrans"), s("Meyer GmbH\nBuchhaltung\nHafenstr. 4\n28195 Bremen")},
                                      {s("auf_mans"), s("Meyer GmbH\nWerk Süd\nAm Deich 9\n28197 Bremen")}, {s("auf_lfrei"), true}});
    // Each name becomes a person row, and its key links a line of auftragdetail2 to the document.
    // The prices are passed as text with a decimal point.
    for (const auto& [name, preis] : {std::pair{"Anton Berg", "48.50"}, std::pair{"Carla Dorn", "52.00"}, std::pair{"Emil Falk", "45.00"}}) {
        const qint64 p = insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s(name)}});
        insertKeyedRow(*db, s("auftragdetail2"), s("adt_nid"), {{s("adt_naufid"), id}, {s("adt_nperid"), p}, {s("adt_npreis"), s(preis)}});
    }
    frame::ScriptedMessageService m;
    // Here the form is asked for under its own name, without the detour through the sales form.
    ASSERT_TRUE(nav::openEntryForm({s("auftrag_aül"), {id}, false}));
    AuftragAuelForm* f = offenesFormular();
    ASSERT_NE(f, nullptr);
    // A fixed size and position give pictures of the same extent on each run.
    f->resize(1100, 720);
    f->move(0, 0);
    f->hinweiseZeigen();
    bildschirmfoto(datei + s("-1-Daten.png"));
    // Starts at 1 because the first tab was taken above. The file number is the index plus one, so
    // index 1 gives "-2-" followed by the tab's caption.
    for (int i = 1; i < f->rahmen()->count(); ++i) {
        f->rahmen()->setCurrentIndex(i);
        bildschirmfoto(datei + QStringLiteral("-%1-%2.png").arg(i + 1).arg(f->rahmen()->tabText(i)));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LeasingFormCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
