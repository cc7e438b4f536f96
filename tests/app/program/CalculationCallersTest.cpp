// The pre-calculation as the program registers it, on a new tenant: the document form's
// "Vorkalkulation" target `kalkvorgang`, its "Kalkulation" target `kalkgesamt` and the print
// definitions' `vorkalk` open their forms,
// the definitions name registered routines, and both copy paths have `copycalculation`.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "production/calc/forms/KalkgesamtForm.h"
#include "production/calc/forms/KalkvorgangForm.h"
#include "production/calc/forms/VorkalkForm.h"
#include "sales/followup/TakeOver.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/output/RecordingServices.h"
#include "tests/support/SchemaTables.h"
#include "navigator/entries/CopyServices.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace mivo::test {
namespace {

// The tests open the calculation forms by name through the entry-form registry and check that the
// print definitions and both copy services are connected to routines. Forms that wait for the user
// are closed by a polling timer, which notes the name of what it saw. The last test runs without
// such a timer, because there the calculation has to go straight to the recorded preview.
QString s(const char* t) { return QString::fromUtf8(t); }

class CalculationCallers : public ProgramTenant {};

TEST_P(CalculationCallers, TheFormsOpenByTheirNames) {
    frame::ScriptedMessageService messages;
    // The document form's "Kalkulation" passes the saved document's id.
    const qint64 auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("A-1")}});
    // The predicate carries the expected form class, since qobject_cast needs the type at compile
    // time and the cases share one loop.
    struct Fall {
        const char* form;
        QVariantList args;
        std::function<bool(QWidget*)> art;
    } faelle[] = {
        {"kalkvorgang", {qint64(0), qint64(0)},
         [](QWidget* w) { return qobject_cast<production::calc::forms::KalkvorgangForm*>(w) != nullptr; }},
        {"vorkalk", {}, [](QWidget* w) { return qobject_cast<production::calc::forms::VorkalkForm*>(w) != nullptr; }},
        {"kalkgesamt", {auftrag}, [](QWidget* w) { return qobject_cast<production::calc::forms::KalkgesamtForm*>(w) != nullptr; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.form);
        QString gesehen;
        // Polls every 20 ms instead of firing once, so it doesn't matter how long a form takes to
        // become visible. It runs only while openEntryForm is processing events, so it must be
        // started before that call.
        QTimer uhr;
        uhr.setInterval(20);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && f.art(w) && gesehen.isEmpty()) {
                    // The name is read before close, because closing may destroy the widget. A
                    // filled name also keeps later ticks from acting again.
                    gesehen = w->objectName();
                    w->close();
                }
        });
        uhr.start();
        EXPECT_TRUE(nav::openEntryForm({s(f.form), f.args, true}));
        uhr.stop();
        // An empty name means that no visible window of the expected class appeared; otherwise the
        // object name must equal the name the form was opened by.
        EXPECT_EQ(gesehen, s(f.form));
    }
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

TEST_P(CalculationCallers, DefinitionsAndCopiesReachTheirRoutines) {
    const auto definitionen = output::ladeStandarddefinitionen(s(MIVO_SOURCE_DIR "/menu/ausdrucke.csv"));
    QList<int> vorkalk;
    bool soll = false;
    for (const auto& d : definitionen) {
        // The trailing space limits the match to calls with an argument. Statuses are collected in
        // file order, so the comparison below also notices a duplicate or a changed order.
        if (d.befehl.startsWith(s("DO vorkalk ")))
            vorkalk << d.status;
        soll = soll || (d.befehl == s("DO soll_ueberschritten") && d.status == 11);
    }
    EXPECT_EQ(vorkalk, (QList<int>{9, 10, 11}));
    EXPECT_TRUE(soll);
    for (const char* routine : {"vorkalk", "soll_ueberschritten"})
        EXPECT_NE(sales::print::druckbefehle().routine(s(routine)), nullptr) << routine;
    // Checks only that the two services are set; neither copy is carried out here.
    EXPECT_TRUE(navigator::entries::copyServices().copycalculation);
    EXPECT_TRUE(sales::followup::takeOverDienste().copycalculation);
}

// The article costing page's "Kalkulationsübersicht drucken" opens `vorkalk` with the document:
// printed at once to the preview, no dialog.
TEST_P(CalculationCallers, VorkalkWithADocumentPrintsAtOnce) {
    frame::ScriptedMessageService messages;
    RecordingOutputs outputs;
    // The definition path must point to the source tree before the form is opened, as printing
    // happens within that call.
    context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);
    const qint64 beleg = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 10}, {s("auf_cfaufnr"), s("AG-77")}});
    insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), beleg}, {s("adt_npos"), s("1")}, {s("adt_nmenge"), 1}});
    EXPECT_TRUE(nav::openEntryForm({s("vorkalk"), {beleg}, true}));
    ASSERT_EQ(outputs.previews.size(), 1u);
    // Searched with its quotation marks, so that a longer number such as AG-771 would not pass for
    // AG-77.
    EXPECT_TRUE(outputs.previews.front().contains(s("\"AG-77\"")));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && qobject_cast<production::calc::forms::VorkalkForm*>(w));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CalculationCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
