// The project form and the target-time view as the program registers them, reached the way
// their callers reach them: the navigator registry's row of type 777 and the planning board's
// "+" button by the form's name, with the program's post-costing.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "office/forms/ProjektDatenSeite.h"
#include "office/forms/ProjektForm.h"
#include "office/forms/StdprojektForm.h"
#include "office/projects/Projekt.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// Opens the project form and the target-time view by their registered names and checks what
// appears, what is stored and which messages are shown. Every test runs on the fresh tenant of
// ProgramTenant, and a project is either inserted by the fixture's helper or created through the
// form itself. Project forms stay open after the call and are found among the top-level windows,
// whereas the target-time view blocks its caller and is handled from a timer. TearDown removes
// remaining project forms before the database goes.
QString s(const char* t) { return QString::fromUtf8(t); }

// Returns the first visible top-level window of the type, or null. The visibility test matters
// because a closed form can still exist as a hidden widget and would otherwise count as open.
template <class Form>
Form* offen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// Unlike a fixture that seeds rows, this one starts with no project; tests call the helper when
// they need one.
class ProjectFormsCallers : public ProgramTenant {
protected:
    void TearDown() override {
        // Collected first and deleted afterwards, so the list of windows is not walked while it
        // changes. Hidden forms are included. If deleting one form destroys another, its QPointer
        // turns null and the delete does nothing.
        QList<QPointer<QWidget>> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<office::forms::ProjektForm*>(w))
                fenster << w;
        for (const QPointer<QWidget>& w : fenster)
            delete w.data();
        ProgramTenant::TearDown();
    }
    // Stores a project, which is an order row with status 777, and returns its key for opening the
    // form.
    qint64 projekt(const char* nummer, const char* bezeichnung) {
        return insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                              {{s("auf_nstatus"), 777}, {s("auf_cfaufnr"), s(nummer)}, {s("auf_cbetreff"), s(bezeichnung)}, {s("auf_nbearb"), 1}});
    }
    frame::ScriptedMessageService messages;
};

TEST_P(ProjectFormsCallers, RegistryRowOfProjectsOpensTheProjectForm) {
    // Read straight from the source tree, as the context's path still points at the scratch home
    // here. The row found below points into this list, which therefore has to stay alive.
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    const nav::MenuBaumRow* row = nav::findType(registry, 777);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->formular, s("projekt"));
    const qint64 id = projekt("PJ-0001", "Halle");
    ASSERT_TRUE(nav::openEntryForm({row->formular, {id, 0}, false, false}));
    office::forms::ProjektForm* f = offen<office::forms::ProjektForm>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->projekt().nid, id);
    EXPECT_EQ(f->seiten->count(), 12);
    EXPECT_TRUE(f->windowTitle().endsWith(s("PJ-0001     Halle")));
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
    ASSERT_TRUE(f->okClick());
    // The only project has just been stored under id, so id + 1000 meets no row. The call must
    // return false and leave a "nicht gefunden" message.
    EXPECT_FALSE(nav::openEntryForm({row->formular, {id + 1000, 0}, false, false})) << "no such project: nothing opens";
    EXPECT_NE(messages.shownTexts().join(s("|")).indexOf(s("nicht gefunden")), -1);
}

// A new project whose number holds the customer number asks the navigator for the customer
// first; leaving the picker opens nothing.
TEST_P(ProjectFormsCallers, NewProjectUnderACustomerMaskPicksTheCustomerInTheNavigator) {
    // Removes a range the tenant may already have under this key, so the mask inserted next is the
    // one in force.
    db->exec(s("DELETE FROM \"nummern\" WHERE \"num_ckey\" = ?"), {s("PJ1")});
    db->exec(s("INSERT INTO \"nummern\" (\"num_nid\", \"num_ckey\", \"num_cmaske\", \"num_nvon\", \"num_nbis\", \"num_ntyp\")"
               " VALUES (?, ?, ?, 1, 999999, 1)"),
             {db->nextId(s("nummern"), s("num_nid")), s("PJ1"), s("ZZZZZ-###")});
    const qint64 kunde = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_ckdnr"), s("10001")}, {s("adr_cmatch"), s("ACME")}});
    std::vector<int> typen;
    bool waehlt = false;
    // Notes the type of every request and answers according to waehlt: first like a picker that
    // was left, later with the customer.
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        typen.push_back(r.ntype);
        return waehlt ? std::optional<ui::LookupPick>(ui::LookupPick{kunde, 0}) : std::nullopt;
    });
    EXPECT_FALSE(nav::openEntryForm({s("projekt"), {0, 0}, false, false}));
    EXPECT_EQ(offen<office::forms::ProjektForm>(), nullptr);
    waehlt = true;
    EXPECT_TRUE(nav::openEntryForm({s("projekt"), {0, 0}, false, false}));
    // Cleared before the first ASSERT can leave the test, because the picker refers to local
    // variables that end with it.
    ui::setLookupPicker({});
    EXPECT_EQ(typen, (std::vector<int>{1, 1})) << "addresses";
    office::forms::ProjektForm* f = offen<office::forms::ProjektForm>();
    ASSERT_NE(f, nullptr);
    // The mask ZZZZZ-### gives "10001-001": the customer number 10001 fills the Z places and the
    // first count, 1, is padded to three digits.
    EXPECT_TRUE(f->windowTitle().startsWith(s("ACME     10001-001"))) << f->windowTitle().toStdString();
}

// A new project typed into its form and saved with OK gets its number: on a new tenant from the
// range of the navigator's project node, once a range "PJ1" is kept from that one. The number
// shown while typing is the one stored.
TEST_P(ProjectFormsCallers, ANewProjectTypedAndSavedGetsItsNumber) {
    context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);  // the shipped navigator registry
    context->context().paths.documentsRoot = home.path();   // written folders stay in the scratch home
    // Two digits, so in 2026 the first case expects "PR-26-0001".
    const QString jahr = QDate::currentDate().toString(s("yy"));
    struct Fall {
        const char* bezeichnung;
        const char* pj1Maske;  // null: the new tenant's ranges only
        QString nummer;
    } faelle[] = {
        {"Halle 3", nullptr, s("PR-") + jahr + s("-0001")},
        {"Dach", "PJ-####", s("PJ-0001")},
    };
    // The order of the cases matters: both share one database, and the PJ1 range inserted for the
    // second would stay in force for the first.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bezeichnung);
        if (f.pj1Maske)
            db->exec(s("INSERT INTO \"nummern\" (\"num_nid\", \"num_ckey\", \"num_cmaske\", \"num_nvon\", \"num_nbis\", \"num_ntyp\")"
                       " VALUES (?, ?, ?, 1, 9999, 1)"),
                     {db->nextId(s("nummern"), s("num_nid")), s("PJ1"), s(f.pj1Maske)});
        ASSERT_TRUE(nav::openEntryForm({s("projekt"), {0, 0}, false, false})) << messages.shownTexts().join(u'|').toStdString();
        // A QPointer because OK may destroy the form; the check after the click accepts a form
        // that is gone as well as one that is hidden.
        QPointer<office::forms::ProjektForm> form = offen<office::forms::ProjektForm>();
        ASSERT_TRUE(form);
        auto* daten = dynamic_cast<office::forms::ProjektDatenSeite*>(form->seite(1));
        ASSERT_NE(daten, nullptr);
        auto* bezeichnung = qobject_cast<ui::BaseTextBox*>(daten->feld(s("auf_cbetreff")));
        ASSERT_TRUE(bezeichnung);
        EXPECT_TRUE(form->windowTitle().contains(f.nummer)) << "the number shown before the save: " << form->windowTitle().toStdString();
        // The window is activated before the field gets the focus, and the events are processed so
        // that the keys typed next arrive there.
        form->activateWindow();
        QApplication::setActiveWindow(form);
        bezeichnung->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(bezeichnung, s(f.bezeichnung));
        // Tab leaves the field, so its text is taken over as after a user's input before OK is
        // clicked.
        QTest::keyClick(bezeichnung, Qt::Key_Tab);
        QTest::mouseClick(form->okButton(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(!form || !form->isVisible()) << "OK saves and closes: " << messages.shownTexts().join(u'|').toStdString();
        // Finds the new row by its designation, which differs between the cases. RTRIM and the
        // trimmed() calls below remove the blanks that fixed-width columns may carry.
        const qint64 id = db->scalar(s("SELECT \"auf_nid\" FROM \"auftrag\" WHERE \"auf_nstatus\" = 777 AND RTRIM(\"auf_cbetreff\") = ?"),
                                     {s(f.bezeichnung)})
                              .toLongLong();
        ASSERT_GT(id, 0) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(db->scalar(s("SELECT \"auf_cfaufnr\" FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {id}).toString().trimmed(), f.nummer);
        EXPECT_EQ(db->scalar(s("SELECT \"auf_cprojnr\" FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {id}).toString().trimmed(), f.nummer)
            << "a main project carries its own number";
    }
}

// The take-over of a received entry opens the form with the entry as its sixth argument; an
// entry that cannot be read opens nothing and stores nothing.
TEST_P(ProjectFormsCallers, TakeOverOfAnUnreadableEntryOpensNothing) {
    const qint64 id = projekt("PJ-0003", "Halle");
    // The folder "fehlt" is never created under the scratch home, so reading the entry is bound to
    // fail.
    const QString eintrag = home.filePath(s("fehlt/eintrag.eml"));
    EXPECT_FALSE(nav::openEntryForm({s("projekt"), {id, 0, 0, 0, 0, eintrag}, false, false}));
    EXPECT_EQ(offen<office::forms::ProjektForm>(), nullptr);
    EXPECT_FALSE(messages.shownTexts().isEmpty()) << "told why";
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM \"auftobit\" WHERE \"ato_naufid\" = ?"), {id}).toInt(), 0) << "not linked to the entry";
    EXPECT_TRUE(db->scalar(s("SELECT \"auf_manhang\" FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {id}).toString().trimmed().isEmpty());
}

TEST_P(ProjectFormsCallers, PlanningBoardOpensTheTargetTimeView) {
    const qint64 id = projekt("PJ-0002", "Dach");
    bool gesehen = false;
    QTimer uhr;
    uhr.setInterval(20);
    // The call below does not return while the modal form is up, so the form is checked and closed
    // from a timer that fires inside its event loop. The flag keeps a later tick from handling it
    // twice.
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (auto* f = offen<office::forms::StdprojektForm>(); f && !gesehen) {
            gesehen = true;
            // EXPECT rather than ASSERT: an early return would skip done(), and with the flag
            // already set no later tick would close the form.
            EXPECT_EQ(f->windowTitle(), s("geplante Stunden"));
            EXPECT_EQ(f->grid->rowCount(), 0) << "no selected positions: an empty grid";
            f->done(QDialog::Accepted);
        }
    });
    uhr.start();
    EXPECT_TRUE(nav::openEntryForm({s("stdprojekt"), {id}, true, false}));
    uhr.stop();
    // Tells a form that really appeared from a call that merely returned true.
    EXPECT_TRUE(gesehen);
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

// Repeats the tests above for each engine in the list, every run with its own scratch database.
INSTANTIATE_TEST_SUITE_P(Engines, ProjectFormsCallers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
