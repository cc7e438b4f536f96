// The production views as the program registers them, reached the way their callers reach
// them: the article form's "Fertigungsstand" for `fertigung4`, the order's "Feinplanung" page's
// "Planung anzeigen" for `montageplan`, the production orders' toolbar member "PPS" for
// `fertigungsplanung`, "Export Excel" on the planning list −43 for `export_pemdal`.
#include "articles/forms/ArtikelBefehle.h"
#include "articles/forms/ArtikelForm.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Database.h"
#include "production/dayplan/forms/MontageplanForm.h"
#include "production/dayplan/forms/TagplanForm.h"
#include "app/MainWindow.h"
#include "office/forms/ExportPlanungDialog.h"
#include "tests/office/documents/ExportTenant.h"
#include "production/weekplan/forms/Fertigung4Form.h"
#include "production/weekplan/forms/FertigungsplanungForm.h"
#include "production/weekplan/forms/PlanungForm.h"
#include "tests/navigator/ListWindowSteps.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "production/planning/forms/FeinplanungPanel.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace wpf = production::weekplan::forms;
namespace dpf = production::dayplan::forms;
// Exercises production views and the planning export through the buttons and toolbar members that
// lead to them, on a fresh tenant database for each test and engine. The fixture seeds an article,
// an order and a position; a test adds the rows its view reads, opens the caller, clicks and
// checks the result. Forms that block their caller go through modalGesehen, whose first callable
// opens the form and whose second receives it, while forms that stay open are fetched with offen.
// Rows must be stored before the click that reads them. Message texts collect in the scripted
// service, which the caller tests scan at their end.
QString s(const char* t) { return QString::fromUtf8(t); }

// Flattens a grid to one string per row, so a whole table compares in a single expectation. A cell
// without an item becomes an empty string instead of being skipped, which keeps the columns in
// place: A, no item, C reads "A||C".
QStringList zeilen(const QTableWidget& t) {
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < t.columnCount(); ++c)
            z << (t.item(r, c) ? t.item(r, c)->text() : QString());
        out << z.join(u'|');
    }
    return out;
}

// Adds to the logged-in tenant one open order to try the views on. The position carries the keys
// of both the order and the article, so a view reached from the article can find order AU-7
// through it.
class ProductionViewCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        // Has to follow the base SetUp, which creates the context and points this path at the
        // scratch home. The navigator registry whose nodes are clicked below lies in the source
        // tree.
        context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);
        // Article and order come before the position, which stores the keys these inserts return.
        // The designation "Tor" turns up again in the tree text "Pos. 1 Tor".
        artikel = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("TOR-1")}, {s("art_ckbez"), s("Tor")}});
        auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("AU-7")}});
        position = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                                  {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("2")}, {s("adt_nartid"), artikel}, {s("adt_nmenge"), s("3")}});
    }
    void TearDown() override {
        // Forms left open have to go before the base TearDown releases the context and database
        // they work on. A test that leaves another kind of window open needs its type added to
        // this list.
        alleSchliessen<wpf::Fertigung4Form, wpf::FertigungsplanungForm, wpf::PlanungForm, production::dayplan::forms::TagplanForm, dpf::MontageplanForm, articles::ArtikelForm, sales::forms::AuftragForm>();
        ProgramTenant::TearDown();
    }
    // Collects message texts and gives prepared answers. As a member it exists before SetUp runs
    // and still exists while TearDown closes the forms.
    frame::ScriptedMessageService messages;
    // Keys of the seeded rows, 0 until SetUp has run; used as foreign keys and as arguments for
    // opening forms.
    qint64 artikel = 0, auftrag = 0, position = 0;
};

// The article form's "Fertigungsstand" opens `fertigung4` with the article's open position, not
// yet begun; once a step is booked the form opened again shows it.
TEST_P(ProductionViewCallers, FertigungsstandOfTheArticleFormOpensFertigung4) {
    ASSERT_TRUE(nav::openEntryForm({s("artikel"), {artikel}, false, false})) << messages.shownTexts().join(u'|').toStdString();
    articles::ArtikelForm* form = offen<articles::ArtikelForm>();
    ASSERT_NE(form, nullptr);
    // Looked up by caption, so a changed caption gives null and ends the test before the click.
    // The pointer serves both clicks because the article form stays open between them.
    QPushButton* knopf = form->befehle->knopf(s("Fertigungsstand"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_TRUE(modalGesehen<wpf::Fertigung4Form>([&] { knopf->click(); },
                                                  [](wpf::Fertigung4Form& f) {
                                                      EXPECT_EQ(f.windowTitle(), s("Fertigungsstand"));
                                                      // Ten fields for the one position: among them order
                                                      // AU-7, position 2 and quantity 3 as "3,000". No day
                                                      // plan exists yet, so the step field is empty and
                                                      // the state reads "Nicht begonnen".
                                                      EXPECT_EQ(zeilen(*f.liste), QStringList{s("AU-7|2|3,000|0,000|||Nicht begonnen|0,00|0,00|0,00")});
                                                  }));
    // The step, the day plan and the actual time build on one another by key, hence the order of
    // the inserts. They are written after the first check, so the second click has to read the
    // data anew.
    const qint64 schritt = insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"), {{s("arb_cbez"), s("Schweißen")}});
    const qint64 tag = insertKeyedRow(*db, s("tagplan"), s("tag_nid"), {{s("tag_nadtid"), position}, {s("tag_narbid"), schritt}, {s("tag_nsoll2"), 90}});
    insertKeyedRow(*db, s("istzeit2"), s("ist_nid"), {{s("ist_ntagid"), tag}, {s("ist_nadtid"), position}, {s("ist_nart"), 1},
                                                      {s("ist_nte"), 1.25}, {s("ist_ddatum"), s("2026-03-04 12:00:00")}});
    EXPECT_TRUE(modalGesehen<wpf::Fertigung4Form>([&] { knopf->click(); },
                                                  [](wpf::Fertigung4Form& f) {
                                                      // Still one row: the step now fills the sixth field,
                                                      // tag_nsoll2 of 90 shows as "90,00" and the booked
                                                      // ist_nte of 1.25 as "1,25".
                                                      EXPECT_EQ(zeilen(*f.liste), QStringList{s("AU-7|2|3,000|0,000||Schweißen|Begonnen|0,00|90,00|1,25")});
                                                  }));
    // Scans the texts of the whole run, so such a message fails the test even when the expected
    // form came up too.
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

// The fine planning page's "Planung anzeigen" opens `montageplan` with the planned and the latest
// production start as the page shows them, and the entries of those days.
TEST_P(ProductionViewCallers, PlanungAnzeigenOfTheFinePlanningPageOpensMontageplan) {
    // Stored before the order form opens, since the page takes its start date from the order and
    // hands it on to the view.
    db->exec(s("UPDATE auftrag SET auf_dfert = ?, auf_dldate = ? WHERE auf_nid = ?"), {QDate(2026, 3, 2), QDate(2026, 3, 27), auftrag});
    // Runs from 1 to 3 March while the planned start is 2 March, so it begins before the period
    // and ends within it. Expecting it in the view pins down that overlapping entries count, not
    // just those starting inside the period.
    const qint64 eintrag = insertKeyedRow(*db, s("montageplan"), s("mop_nid"),
                                          {{s("mop_cbez"), s("Tor setzen")}, {s("mop_naufid"), auftrag}, {s("mop_dstart"), QDate(2026, 3, 1)},
                                           {s("mop_dende"), QDate(2026, 3, 3)}});
    ASSERT_TRUE(nav::openEntryForm({s("auftrag"), {auftrag}, false}));
    sales::forms::AuftragForm* f = offen<sales::forms::AuftragForm>();
    ASSERT_NE(f, nullptr) << messages.shownTexts().join(s(" | ")).toStdString();
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Feinplanung")));
    // Delivers what the page switch has queued before the panel is searched in the page's widget
    // tree.
    QApplication::processEvents();
    auto* seite = f->seitenrahmen()->inhalt(s("Feinplanung"));
    ASSERT_NE(seite, nullptr);
    auto* p = seite->findChild<production::planning::forms::FeinplanungPanel*>();
    ASSERT_NE(p, nullptr);
    QPushButton* anzeigen = nullptr;
    // Matches the visible text. The last match would win, and without one the pointer stays null
    // for the assertion below.
    for (QPushButton* b : p->findChildren<QPushButton*>())
        if (b->text() == s("Planung anzeigen"))
            anzeigen = b;
    ASSERT_NE(anzeigen, nullptr);
    // Read from the page before the click, so the comparison in the view shows that the value
    // handed over is the one displayed here.
    const QString beginn = p->geplanterBeginn()->text();
    EXPECT_EQ(beginn, s("02.03.2026"));
    EXPECT_TRUE(modalGesehen<dpf::MontageplanForm>([&] { anzeigen->click(); },
                                                   [&](dpf::MontageplanForm& m) {
                                                       EXPECT_EQ(m.beginn->text(), beginn);
                                                       // A failed ASSERT leaves just this lambda, not the
                                                       // test, but it keeps front() from being called on an
                                                       // empty list.
                                                       ASSERT_EQ(m.eintraege().size(), 1u);
                                                       EXPECT_EQ(m.eintraege().front().id, eintrag);
                                                       EXPECT_EQ(m.eintraege().front().auftrag, s("AU-7"));
                                                   }));
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
    // Queued before the cancel, so a question raised by closing the form finds its answer waiting.
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// "PPS" on the list of production orders opens `fertigungsplanung` with the ticked order; a
// week planned through it is in the tree read again, and so when the form is opened again.
TEST_P(ProductionViewCallers, PpsOpensTheProductionPlanningOfTheTickedOrders) {
    // Has status 2011, against 11 for the fixture's order. AU-7 stays in the database, so the
    // single top-level item expected further down also shows that orders without a tick are left
    // out of the tree.
    const qint64 fa = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 2011}, {s("auf_cfaufnr"), s("FA-9")}});
    const qint64 pos = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                                      {{s("adt_naufid"), fa}, {s("adt_npos"), s("1")}, {s("adt_nartid"), artikel}, {s("adt_nmenge"), s("2")}});
    auto window = app::createMainWindow();
    // Borrowed from window and valid as long as that lives. The static cast checks nothing at run
    // time and relies on createMainWindow building a Hauptfrm.
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->resize(1580, 900);
    window->show();
    test::clickNode(haupt->haupt(), s("Vertrieb"), s("FAU"));
    navigator::StdToolbar2& bar = haupt->toolbar();
    QPushButton* pps = bar.button(s("Basebutton74"));
    // The null test comes first, so a missing button fails here instead of being dereferenced by
    // shows or by the text check.
    ASSERT_TRUE(pps && bar.shows(s("Basebutton74")));
    EXPECT_EQ(pps->text(), s("PPS"));
    // Starts from no ticks at all, where the click must give the request to mark orders and no
    // form. This case has to precede the ticked one, because a planning form already open would
    // spoil the null check.
    navigator::ListArea::of(haupt->haupt()).model()->setTicked({});
    pps->click();
    EXPECT_EQ(offen<wpf::FertigungsplanungForm>(), nullptr);
    EXPECT_EQ(messages.shownTexts().back(), s("Bitte markieren Sie die Aufträge, die geplant werden sollen."));
    navigator::ListArea::of(haupt->haupt()).model()->setTicked({fa});
    pps->click();
    wpf::FertigungsplanungForm* f = offen<wpf::FertigungsplanungForm>();
    ASSERT_NE(f, nullptr) << messages.shownTexts().join(u'|').toStdString();
    ASSERT_EQ(f->baum->topLevelItemCount(), 1);
    EXPECT_EQ(f->baum->topLevelItem(0)->text(0), s("Auftrag FA-9"));
    // Kind and key are needed together, since keys come from separate tables and a position and a
    // week may share a number.
    QTreeWidgetItem* p = f->eintrag(wpf::FertigungsplanungForm::Position, pos);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text(0), s("Pos. 1 Tor"));
    EXPECT_EQ(p->childCount(), 0);
    // The week is planned for the tree's current item, so the position has to be selected before
    // the click.
    f->baum->setCurrentItem(p);
    EXPECT_TRUE(modalGesehen<wpf::PlanungForm>([&] { f->woche->click(); },
                                               [](wpf::PlanungForm& w) {
                                                   tippen(w.woche, s("12"));
                                                   tippen(w.jahr, s("2026"));
                                                   EXPECT_TRUE(w.okClick());
                                               }));
    // With no row stored the conversion yields 0, so asking for a key above 0 also covers a plan
    // that was never written.
    const qint64 plaid = db->scalar(s("SELECT pla_nid FROM planung WHERE pla_nadtid = ?"), {pos}).toLongLong();
    ASSERT_GT(plaid, 0);
    // Fetched by key instead of going through p, because reading the tree again can replace its
    // items and leave older pointers dangling.
    QTreeWidgetItem* w = f->eintrag(wpf::FertigungsplanungForm::Woche, plaid);
    ASSERT_NE(w, nullptr) << "read again after the week form closed";
    EXPECT_EQ(w->text(1), s("KW 12/2026"));
    // "Tagesplanung" on the week plan opens the day-plan entry for it, with the position's
    // target times.
    const qint64 kalk = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nadtid"), pos}});
    const qint64 schritt = insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"), {{s("arb_cbez"), s("Montage")}});
    // Reaches the position by way of the article row above: sol_nartid names that row, and its
    // art_nadtid names the position.
    insertKeyedRow(*db, s("sollzeit"), s("sol_nid"), {{s("sol_nartid"), kalk}, {s("sol_narbid"), schritt}, {s("sol_npos"), 1}, {s("sol_nte"), 60}});
    f->baum->setCurrentItem(w);
    // The check is empty because the form's appearance is the whole expectation; its fields are
    // not examined.
    EXPECT_TRUE(modalGesehen<production::dayplan::forms::TagplanForm>([&] { f->tag->click(); },
                                                                      [](production::dayplan::forms::TagplanForm&) {}))
        << messages.shownTexts().join(u'|').toStdString();
    // Closed first, so the form found after the next click is the one that click opened. The tick
    // on FA-9 is still set and needs no renewal.
    f->close();
    pps->click();
    wpf::FertigungsplanungForm* wieder = offen<wpf::FertigungsplanungForm>();
    ASSERT_NE(wieder, nullptr);
    // Finding the same plan key in a newly opened form shows that the week came from the database
    // and not from the first form's tree.
    ASSERT_NE(wieder->eintrag(wpf::FertigungsplanungForm::Woche, plaid), nullptr);
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

// "Export Excel" on the planning board (list −43) opens the planning export, not the export
// filters: the board is a view, so the export writes the open day plans; read back by openpyxl.
TEST_P(ProductionViewCallers, ExportExcelOfThePlanningBoardWritesTheOpenDayPlans) {
    const qint64 schritt = insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"), {{s("arb_cbez"), s("Schweißen")}});
    db->exec(s("UPDATE auftragdetail SET adt_dldate = ? WHERE adt_nid = ?"), {QDate(2026, 3, 9), position});
    // The plan that should be exported: not marked done, dated 10 March and with a target of 90,
    // values that return in row 2 of the sheet.
    insertKeyedRow(*db, s("tagplan"), s("tag_nid"),
                   {{s("tag_nadtid"), position}, {s("tag_narbid"), schritt}, {s("tag_dfert"), QDate(2026, 3, 10)}, {s("tag_nsoll2"), 90}});
    // Same position and step, but marked done. Were it exported as well, the sheet would have
    // three rows instead of two.
    insertKeyedRow(*db, s("tagplan"), s("tag_nid"),
                   {{s("tag_nadtid"), position}, {s("tag_narbid"), schritt}, {s("tag_dfert"), QDate(2026, 3, 2)}, {s("tag_lerled"), true}});
    auto window = app::createMainWindow();
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->resize(1580, 900);
    window->show();
    test::clickNode(haupt->haupt(), s("Produktion"), s("TAFEL"));
    navigator::StdToolbar2& bar = haupt->toolbar();
    QPushButton* excel = bar.button(s("export"));
    ASSERT_NE(excel, nullptr);
    EXPECT_EQ(excel->text(), s("Export Excel"));
    // Deletes itself and the workbook at the end of the test, so the file has to be read back
    // before then.
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(s("planung.xlsx"));
    EXPECT_TRUE(modalGesehen<office::forms::ExportPlanungDialog>([&] { excel->click(); },
                                                                 [&](office::forms::ExportPlanungDialog& d) {
                                                                     // The kind proposes the file; a name typed away is asked for.
                                                                     EXPECT_TRUE(QDir::fromNativeSeparators(d.datei->text()).endsWith(s("/export_planung.xlsx")))
                                                                         << d.datei->text().toStdString();
                                                                     // The refused attempt must leave the dialog usable,
                                                                     // as the same instance exports successfully once a
                                                                     // path is typed.
                                                                     tippen(d.datei, QString());
                                                                     EXPECT_FALSE(d.exportieren()) << "no file named";
                                                                     tippen(d.datei, ziel);
                                                                     EXPECT_TRUE(d.exportieren());
                                                                 }));
    // Ends the test before the reader is handed a path that does not exist, and prints the
    // messages as a hint to the reason.
    ASSERT_TRUE(QFile::exists(ziel)) << messages.shownTexts().join(u'|').toStdString();
    const test::Blattinhalt b = test::openpyxlLesen(ziel);
    EXPECT_EQ(b.zeilen, 2) << "the header and the one open day plan";
    EXPECT_EQ(b["A1"], (test::Zelle{s("str"), s("Auftrag")}));
    EXPECT_EQ(b["A2"], (test::Zelle{s("str"), s("AU-7")}));
    EXPECT_EQ(b["C2"], (test::Zelle{s("str"), s("Schweißen")}));
    // The type is compared exactly but the value just by its date part, which leaves the time of
    // day out of the expectation.
    EXPECT_EQ(b["E2"].typ, s("datetime"));
    EXPECT_TRUE(b["E2"].wert.startsWith(s("2026-03-10"))) << b["E2"].wert.toStdString();
    // A cell compares by type and text, so the 90 has to arrive as a number and not as a string
    // that looks like one.
    EXPECT_EQ(b["G2"], (test::Zelle{s("int"), s("90")}));
    EXPECT_EQ(b["H2"], (test::Zelle{s("str"), s("ja")}));
    // Taking the first text also proves that no other message came before the refusal of the empty
    // name.
    EXPECT_EQ(messages.shownTexts().first(), s("Bitte geben Sie die Datei an, in die exportiert werden soll."));
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

// A picture of `fertigung4` under Xvfb (MIVO_SHOT_FERTIGUNG4 names the file).
TEST_P(ProductionViewCallers, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_FERTIGUNG4");
    // Limited to one engine because the runs would otherwise write the same file one after the
    // other.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    // The key is fixed at 71 so that the actual time below can name this person in ist_nperid.
    db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {71, s("Kraus")});
    const qint64 schritt = insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"), {{s("arb_cbez"), s("Schweißen")}});
    const qint64 tag = insertKeyedRow(*db, s("tagplan"), s("tag_nid"), {{s("tag_nadtid"), position}, {s("tag_narbid"), schritt}, {s("tag_nsoll2"), 90}});
    insertKeyedRow(*db, s("istzeit2"), s("ist_nid"), {{s("ist_ntagid"), tag}, {s("ist_nadtid"), position}, {s("ist_nart"), 1}, {s("ist_nperid"), 71},
                                                      {s("ist_nte"), 1.25}, {s("ist_ddatum"), s("2026-03-04 12:00:00")}});
    // A second order for the same article without a day plan, so the picture has a position not
    // yet begun beside the one in work.
    const qint64 zweiter = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("AU-8")}});
    insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                   {{s("adt_naufid"), zweiter}, {s("adt_npos"), s("1")}, {s("adt_nartid"), artikel}, {s("adt_nmenge"), s("5")}});
    // Opened by its registered name with the article's key, without the article form in between.
    EXPECT_TRUE(modalGesehen<wpf::Fertigung4Form>([&] { nav::openEntryForm({s("fertigung4"), {artikel}, true, false}); },
                                                  [&](wpf::Fertigung4Form& f) {
                                                      f.move(0, 0);
                                                      // Handling one event can queue others, such as
                                                      // layout followed by painting, so several rounds let
                                                      // the form settle before the grab.
                                                      for (int i = 0; i < 20; ++i)
                                                          QApplication::processEvents();
                                                      // The image format follows from the file's suffix;
                                                      // save returns false for an unknown suffix or a path
                                                      // it cannot write, which fails the test.
                                                      EXPECT_TRUE(f.grab().save(datei));
                                                  }));
}

// Runs the tests above once for each engine that engines() returns, with the engine in the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, ProductionViewCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
