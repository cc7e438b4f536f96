// The production list as the program registers it: the article costing page's entry form
// `fertigliste` shows the choice list and prints the calculation, the print run's
// production-stage routine is filled, and
// the start mode "fertigung" asks for the order after the login; sort order 4 of the production
// papers shows the costed article's bill of material.
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/core/AppContext.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "production/papers/Fertigungsbestimmung.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/output/RecordingServices.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// Reads the literals as UTF-8, which the umlauts in names such as "Stückliste" need.
QString s(const char* t) { return QString::fromUtf8(t); }

// The calls under test block in modal dialogs, so the tests operate these from a repeating timer
// that looks at the active modal widget. `messages` stands in for the message boxes and keeps
// their texts for the checks and failure output.
class ProductionListCallers : public ProgramTenant {
protected:
    frame::ScriptedMessageService messages;
};

TEST_P(ProductionListCallers, TheCostingPagesListShowsTheChoiceListFirst) {
    const qint64 auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("4711")}, {s("auf_nstatus"), 11}});
    const qint64 p = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("1")}, {s("adt_nmenge"), 2}});
    QStringList titel;
    QTimer uhr;
    // Repeats every 20 ms until stopped, so it does not matter how long the dialog takes to
    // appear.
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        // Before the dialog is up there is no active modal widget; the cast of a null pointer
        // gives null and the tick passes without effect.
        if (auto* liste = qobject_cast<frame::AuswahlWindow*>(QApplication::activeModalWidget())) {
            // One title is added per list met, so the size checked below also counts the dialogs:
            // a second question after the cancel would make it 2.
            titel << liste->windowTitle();
            liste->abbrechen();
        }
    });
    // Must run before the form is opened, since the call does not return while the list is waiting
    // for an answer.
    uhr.start();
    // As the page's "Fertigungsliste drucken" opens it: position, quantity, no print, no calculation.
    EXPECT_TRUE(nav::openEntryForm({s("fertigliste"), {p, s("1"), false, false, qint64(0)}, true}));
    uhr.stop();
    ASSERT_EQ(titel.size(), 1);  // cancelled: nothing further asked or printed
    EXPECT_EQ(titel.first(), s("Fertigungsliste"));
}

// The page's "Kalkulation drucken": the same choices, then the calculation print of the
// position's calculation article to the preview.
TEST_P(ProductionListCallers, TheCostingPagesCalculationPrintReachesItsLayout) {
    // Catches previews and prints for as long as it lives, so it is created before anything is
    // printed.
    RecordingOutputs outputs;
    // Points the definition path at the source tree, so the print works with the files kept there.
    context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);
    const qint64 auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("4711")}, {s("auf_nstatus"), 11}});
    const qint64 p = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("1")}, {s("adt_nmenge"), 2}});
    // Tied to the position by `art_nadtid`; its id is also handed to the entry form below as the
    // article to calculate.
    const qint64 kalk = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nadtid"), p}, {s("art_ckbez"), s("KALK")}});
    const qint64 blech = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_ckbez"), s("Lochblech")}});
    // Puts the sheet under the calculation article. This row is the link through which "Lochblech"
    // can get into the print.
    insertKeyedRow(*db, s("stueckliste"), s("stu_nid"),
                   {{s("stu_nartid"), kalk}, {s("stu_nuartid"), blech}, {s("stu_nmenge"), 1}, {s("stu_npreis"), 12}, {s("stu_nkalk1"), 1}});
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        // Accepts each list that comes up, where the test before cancelled, so the run goes on
        // through its choices to the print.
        if (auto* liste = qobject_cast<frame::AuswahlWindow*>(QApplication::activeModalWidget()))
            liste->ok();
    });
    uhr.start();
    EXPECT_TRUE(nav::openEntryForm({s("fertigliste"), {p, s("0"), false, true, kalk}, true}));
    uhr.stop();
    // Exactly one preview is expected, and `front()` needs one. On failure the collected messages
    // tell why the print stopped.
    ASSERT_EQ(outputs.previews.size(), 1u) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(outputs.previews.front().contains(s("Lochblech")));
    // A text of this kind would mean that a service on the way was not registered, even if a
    // preview came out.
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

TEST_P(ProductionListCallers, ThePrintRunsStageRoutineIsFilled) {
    // Checked in two steps: the registry has to exist under its name, and then the key has to lead
    // to a filled entry in it.
    const auto befehle = hooks::keyedRegistry(s("sales::print::druckbefehl"));
    ASSERT_TRUE(befehle);
    EXPECT_TRUE(befehle(s("fertigliste2")));
}

TEST_P(ProductionListCallers, StartModeFertigungAsksForTheOrder) {
    const frame::StartModeSpec* spec = frame::StartModes::instance().find(s("fertigung"));
    ASSERT_NE(spec, nullptr);
    const frame::ModeHandler* handler = frame::StartModes::instance().handler(s("fertigung"));
    ASSERT_NE(handler, nullptr) << "no longer refused as not available";
    // Stored before the handler runs, because the question comes up during the call. The test
    // creates no order 0815, so the search has to end in the message checked below.
    messages.answerInput(s("0815"));
    frame::StartArguments arguments;
    frame::ModeRun run{*spec, arguments, frame::appContext()};
    // An unknown order is reported by message; the mode itself still ends with 0.
    EXPECT_EQ((*handler)(run), 0);
    EXPECT_TRUE(messages.shownTexts().contains(s("Auftrag nicht gefunden"))) << messages.shownTexts().join(u'|').toStdString();
}

// The production papers with the choice "Stückliste Details" (sort order 4): the position's
// calculation article opens read-only on its bill of material, and no list is printed.
TEST_P(ProductionListCallers, SortOrderFourOpensTheCostedArticlesBillOfMaterial) {
    RecordingOutputs outputs;
    const qint64 auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("4711")}, {s("auf_nstatus"), 11}});
    const qint64 p = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("1")}, {s("adt_nmenge"), 2}});
    // The papers routine is given the position alone and has to find this article through
    // `art_nadtid`; the id is kept to compare it with the one opened.
    const qint64 kalk = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nadtid"), p}, {s("art_ckbez"), s("KALK")}, {s("art_nfert"), 4}});
    const qint64 blech = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_ckbez"), s("Lochblech")}});
    insertKeyedRow(*db, s("stueckliste"), s("stu_nid"),
                   {{s("stu_nartid"), kalk}, {s("stu_nuartid"), blech}, {s("stu_nmenge"), 1}, {s("stu_npreis"), 12}, {s("stu_nkalk1"), 1}});
    // Takes the form's state as plain values inside the timer, since the form is closed before the
    // checks run.
    struct Gesehen {
        qint64 artikel = 0;
        bool nurLesen = false;
        bool aufStueckliste = false;
    };
    // Empty until the form has been met, so it serves as the "already seen" mark for the timer as
    // well.
    std::optional<Gesehen> gesehen;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        auto* f = qobject_cast<articles::ArtikelForm*>(QApplication::activeModalWidget());
        // Later ticks are ignored once the state is taken, and so are ticks that find another
        // dialog or none.
        if (!f || gesehen)
            return;
        gesehen = Gesehen{f->oeffnung().artnid, f->lreadonly(), f->seiten->currentIndex() == f->seiten->index(s("Stückliste"))};
        // Ends the form's modal loop, which lets the papers routine return to the test.
        f->done(QDialog::Rejected);
    });
    uhr.start();
    production::papers::Fertiglistenwahl wahl;
    // Marks the choice as already made. The timer handles the article form alone, so a choice list
    // coming up here would stay unanswered.
    wahl.gefragt = true;
    wahl.sortierung = 4;
    ASSERT_TRUE(production::papers::papierdienste().fertigliste);
    db::DataSession session(*db);
    production::papers::papierdienste().fertigliste(session, p, db::Decimal(1), true, {}, wahl);
    uhr.stop();
    // Ends the test before the empty optional would be read and shows the messages that came
    // instead of the form.
    ASSERT_TRUE(gesehen) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(gesehen->artikel, kalk);
    EXPECT_TRUE(gesehen->nurLesen);
    EXPECT_TRUE(gesehen->aufStueckliste);
    EXPECT_TRUE(outputs.previews.empty() && outputs.printed.empty()) << "the detail view prints nothing";
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

// Runs the tests on each engine of `engines()`, each time on that engine's tenant.
INSTANTIATE_TEST_SUITE_P(Engines, ProductionListCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
