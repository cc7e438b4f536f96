// The labour-leasing order form's button "Zeiterfassung" opens the hour grid the program
// registers; a day entered there is written on the order for the shown person.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "sales/leasing/forms/AuftragAuelForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "time/project/forms/StundenrasterForm.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

// Drives the path from an order form to its hour grid and then reads the result back from the
// database. The test seeds an order, a person and the row joining them, opens the order, and
// clicks the button while a queued callback waits to fill in the grid. The callback records what
// the grid showed, so the checks after the click cover both the display and the stored rows.
QString s(const char* t) { return QString::fromUtf8(t); }

class HourGridCallers : public ProgramTenant {};

TEST_P(HourGridCallers, TheOrderFormsButtonOpensTheGridWhichWritesTheDay) {
    const QDate montag(2026, 3, 2);
    const qint64 id = insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                                     {{s("auf_nstatus"), 3011}, {s("auf_cfaufnr"), s("L-0042")}, {s("auf_dadatum"), montag},
                                      {s("auf_dldate"), montag.addDays(4)}, {s("auf_nust"), 1}});
    const qint64 person = insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s("Anton Berg")}});
    insertKeyedRow(*db, s("auftragdetail2"), s("adt_nid"), {{s("adt_naufid"), id}, {s("adt_nperid"), person}});
    frame::ScriptedMessageService m;
    ASSERT_TRUE(nav::openEntryForm({s("auftrag_aül"), {id}, false}));
    QPointer<sales::leasing::forms::AuftragAuelForm> auftrag;
    // Takes the visible form of this type; hidden top-level widgets are skipped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<sales::leasing::forms::AuftragAuelForm*>(w); f && f->isVisible())
            auftrag = f;
    ASSERT_TRUE(auftrag);
    QString gesehen;
    // Must be queued before the click: the callback has to run in the event loop that spins while
    // the click is handled, because gesehen is compared as soon as click() returns. If no grid is
    // visible at that moment, gesehen stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<time::project::forms::StundenrasterForm*>(w); g && g->isVisible()) {
                gesehen = g->titleLabel()->text() + s("|") + g->mitarbeiter->currentText();
                // The column is looked up by date, so the test does not depend on which day the
                // grid starts with.
                const int c = g->spalteVon(montag);
                g->raster->item(1, c)->setText(s("7"));
                g->raster->item(1, c)->setText(s("700"));
                g->raster->item(2, c)->setText(s("1530"));
                g->raster->item(3, c)->setText(s("8"));
                g->okClick();
            }
    });
    auftrag->knopf(s("Zeiterfassung"))->click();
    EXPECT_EQ(gesehen, s("Zeiterfassung für Auftrag L-0042|Anton Berg")) << m.shownTexts().join(s(" | ")).toStdString();
    // Filling three rows of one day's column must give a single istzeit row for this order and
    // person.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM istzeit WHERE ist_naufid = ? AND ist_nart = 2 AND ist_nperid = ?"), {id, person}).toInt(), 1);
    // From 7:00 to 15:30 is 8.5 hours; with 8 entered as worked, 0.5 remains as the break.
    EXPECT_DOUBLE_EQ(db->scalar(s("SELECT azi_npause FROM arbeitszeitist WHERE azi_nperid = ?"), {person}).toDouble(), 0.5);
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
    // The QPointer turns null if the form has already been destroyed, and deleting null does
    // nothing.
    delete auftrag.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, HourGridCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
