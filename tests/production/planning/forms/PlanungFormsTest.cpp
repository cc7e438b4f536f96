// The pages "Feinplanung" and "Grobplanung" on an order, and the day planner's pop-ups.
#include "tests/sales/documents/forms/FormTenant.h"
#include "tests/production/planning/Zeitmodell.h"

#include "sales/documents/forms/BelegPanels.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "production/planning/Feinplanung.h"
#include "production/planning/PlanungDienste.h"
#include "production/planning/forms/FeinplanungPanel.h"
#include "production/planning/forms/GrobplanungPanel.h"
#include "production/planning/forms/Tagauftrag.h"
#include "ui/base/BaseGrid.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mivo::test {
namespace {

namespace pf = production::planning::forms;

// Opens the planning pages and the day planner's pop-ups on a real form and checks what they show
// and store, once per database engine. SetUp puts in a fixed time model and registers a factory
// for each page; TearDown takes both back, because they are set through free functions and would
// otherwise reach later tests. beispiel() stores the order that the page tests open, panel()
// switches the form to a page and returns its panel, and spalte() turns a grid column into a list
// to compare. The pop-up test needs no order: it works on cursors created in its own session.
class PlanungForms : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        // beispiel() also writes to `sollzeit`, which is not in this list and so has to come from
        // the base fixture.
        createSchemaTables(*db, {"arbeitsschritte", "kapagrp", "kapares", "feiertag", "fertauftrag"});
        // Read before the next line replaces it: the fixed model is built from the earlier
        // services, and TearDown needs them to restore the state.
        zeitVorher = time::zeitDienste();
        time::setZeitDienste(festesModell(zeitVorher));
        // SetUp only remembers the planning services and does not change them; TearDown sets them
        // again, so a change made during a test ends with it.
        planungVorher = production::planning::planungDienste();
        sales::forms::registerBelegPanel(s("feinplanung"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
            return new pf::FeinplanungPanel(k, parent);
        });
        sales::forms::registerBelegPanel(s("grobplanung"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
            return new pf::GrobplanungPanel(k, parent);
        });
    }
    void TearDown() override {
        // An empty factory under the same name replaces the one from SetUp, so no later test
        // builds a page through this fixture's lambda.
        sales::forms::registerBelegPanel(s("feinplanung"), {});
        sales::forms::registerBelegPanel(s("grobplanung"), {});
        production::planning::setPlanungDienste(planungVorher);
        time::setZeitDienste(zeitVorher);
        FormTenant::TearDown();
    }

public:
    // Returns nullptr if the page cannot be shown, has no content or holds no child of type Panel,
    // so callers assert on the result before using it. The call also has a side effect: the form
    // stays on that page.
    template <class Panel>
    Panel* panel(sales::forms::AuftragForm& f, const char* seite) {
        if (!f.seitenrahmen()->zeigen(s(seite)))
            return nullptr;
        auto* page = f.seitenrahmen()->inhalt(s(seite));
        return page ? page->findChild<Panel*>() : nullptr;
    }
    // An order with positions 1 and 1.1 (90 and 600 minutes of welding), two capacity groups
    // and a reservation of 12 hours in week 10 of 2026.
    qint64 beispiel() {
        // 2 March 2026 is the Monday of ISO week 10, so the date agrees with the week and year
        // stored beside it. The fine planning test expects the same day as the planned start.
        const qint64 auf = belegMitZusatz(11, {{s("auf_dfert"), QDate(2026, 3, 2)}, {s("auf_dldate"), QDate(2026, 3, 27)},
                                               {s("auf_nkw"), 10}, {s("auf_njahr"), 2026}});
        const qint64 arb = insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}, {s("arb_ckbez"), s("SW")}});
        const qint64 p1 = position(auf, "10", "1", {{s("adt_npos"), s("1")}});
        const qint64 p11 = position(auf, "10", "1", {{s("adt_npos"), s("1.1")}});
        // The two target times add up to 90 + 600 = 690 minutes, which the page shows as 11.50
        // hours.
        insert("sollzeit", "sol_nid", {{s("sol_nadtid"), p1}, {s("sol_narbid"), arb}, {s("sol_nmenge"), 1}, {s("sol_nte"), 90}});
        insert("sollzeit", "sol_nid", {{s("sol_nadtid"), p11}, {s("sol_narbid"), arb}, {s("sol_nmenge"), 1}, {s("sol_nte"), 600}});
        gruppe = insert("kapagrp", "kgr_nid", {{s("kgr_cbez"), s("Schweißerei")}});
        // This group gets no reservation, so its row in the rough planning grid has to stay empty.
        insert("kapagrp", "kgr_nid", {{s("kgr_cbez"), s("Montage")}});
        // Stored in minutes: 720 / 60 gives the 12,00 hours that the grid shows for week 10.
        insert("kapares", "krs_nid", {{s("krs_naufid"), auf}, {s("krs_nkgrid"), gruppe}, {s("krs_nkw"), 10},
                                      {s("krs_njahr"), 2026}, {s("krs_nzeit"), 720}});
        return auf;
    }
    // Reads the display text of column c from top to bottom, so the list also proves the row
    // order. Blanks around a value are dropped, so padded text compares equal.
    QStringList spalte(ui::BaseGrid* g, int c) {
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, c).data().toString().trimmed();
        return out;
    }
    time::ZeitDienste zeitVorher;
    production::planning::PlanungDienste planungVorher;
    qint64 gruppe = 0;
};

// The page lists the parts before the assembly and plans the ticked rows with "Einplanen".
TEST_P(PlanungForms, FinePlanningPlansTheTickedSteps) {
    auto doc = geoeffnet(beispiel());
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    auto* p = panel<pf::FeinplanungPanel>(*f, "Feinplanung");
    ASSERT_NE(p, nullptr);
    // Position 1 was stored first, yet 1.1 has to come first: the order comes from the page and
    // not from the keys.
    EXPECT_EQ(spalte(p->offen(), 0), (QStringList{s("1.1"), s("1")}));
    EXPECT_EQ(p->offen()->model()->columnCount(), 7);
    EXPECT_EQ(p->gesamtzeit()->text(), s("11.50"));
    EXPECT_EQ(p->tage()->text(), s("2"));
    EXPECT_EQ(p->geplanterBeginn()->text(), s("02.03.2026"));
    EXPECT_TRUE(p->einplanenKnopf()->isEnabled());
    p->einplanen();
    EXPECT_EQ(messages.shownTexts().last(), s("Auftrag wurde eingeplant"));
    // The 600 minutes of 1.1 are split over two rows, while the 90 minutes of 1 fit into one.
    EXPECT_EQ(spalte(p->geplant(), 0), (QStringList{s("1.1"), s("1.1"), s("1")}));
    EXPECT_EQ(spalte(p->geplant(), 5), (QStringList{s("15:30"), s("09:00"), s("08:30")}));
    // The answer is queued before the click, so that a question raised by cancelling finds it and
    // the test does not wait for a user.
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// The grid shows the reservations by ISO week in hours; a typed value is stored when the user
// moves on; the load box says which capacity services are missing.
TEST_P(PlanungForms, RoughPlanningStoresTheGridOnMoving) {
    const qint64 auf = beispiel();
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    auto* p = panel<pf::GrobplanungPanel>(*f, "Grobplanung");
    ASSERT_NE(p, nullptr);
    ui::BaseGrid* g = p->grid();
    ASSERT_EQ(g->model()->columnCount(), 7);
    // Column 1 is week 10, so column 2, edited below, is week 11, the week the query looks for.
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), s("KW 10 2026"));
    EXPECT_EQ(g->model()->index(0, 1).data().toString().trimmed(), s("12,00"));
    EXPECT_EQ(g->model()->index(1, 1).data().toString().trimmed(), QString()) << "no reservation: empty";
    EXPECT_TRUE(p->hinweis()->text().contains(s("Kapazitätsberechnung nicht verfügbar")));
    // The cell becomes current before it is edited, so that the later change of index really
    // leaves it.
    g->setCurrentIndex(g->model()->index(0, 2));
    // Typed with a point although the grid displays a comma; 2.5 hours are 2.5 x 60 = 150 minutes
    // in the table.
    ASSERT_TRUE(g->model()->setData(g->model()->index(0, 2), s("2.5"), Qt::EditRole));
    // Moving to the other group's row triggers the storing; no save button is pressed before the
    // query.
    g->setCurrentIndex(g->model()->index(1, 2));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kapares\" WHERE \"krs_naufid\" = ? AND \"krs_nkw\" = 11 AND \"krs_nzeit\" = 150"
                      " AND \"row_deleted\" = ?"),
                    {auf, false}),
              1);
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// `tagauftrag` with a title and no text; a click on the third row picks it, the close box
// leaves `labort` as it was. `tagauftrag2` on a form 400 high with nine steps: buttons 116 high,
// three per column.
TEST_P(PlanungForms, DayPlannerPopUpsPickARow) {
    auto ses = session();
    db::Cursor& plan = ses->createCursor(s("curplan"), {{s("x"), db::FieldType::Integer}});
    plan.append();
    db::Cursor& plan2 = ses->createCursor(s("curplan2"), {{s("auftrag"), db::FieldType::Character, 20},
                                                          {s("werker"), db::FieldType::Character, 20}});
    for (const char* a : {"A-1", "A-2", "A-3", "A-4"}) {
        plan2.append();
        plan2.setValue(s("auftrag"), db::Value(s(a)));
    }
    // After the loop the cursor stands on the last row, A-4. Going back to the first one makes
    // sure that position 2 below comes from the click.
    plan2.first();
    {
        pf::Tagauftrag d(*ses, 1, s("Auftrag wählen"), {});
        EXPECT_EQ(d.windowTitle(), s("Auftrag wählen"));
        EXPECT_EQ(d.text()->text(), QString());
        ASSERT_EQ(d.grid()->model()->columnCount(), 1);
        EXPECT_EQ(d.grid()->model()->headerData(0, Qt::Horizontal).toString(), s("Auftrag"));
        d.show();
        // The signal is sent directly in place of a mouse click. Rows count from 0, so index 2 is
        // the third row, A-3.
        emit d.grid()->clicked(d.grid()->model()->index(2, 0));
        EXPECT_TRUE(d.gewaehlt());
        EXPECT_EQ(plan2.position(), 2);
    }
    {
        pf::Tagauftrag d(*ses, 2, {}, s("Bitte wählen"));
        EXPECT_EQ(d.grid()->model()->columnCount(), 2);
        d.show();
        d.close();
        EXPECT_FALSE(d.gewaehlt());
    }
    // Buttons fill the form column by column: nine steps at three per column make three columns of
    // 600 / 3 = 200. The third button starts at 30 + 2 x 116 = 262, and the fourth opens the
    // second column at x = 200, again at height 30.
    const std::vector<QRect> k = pf::arbeitsschrittKnoepfe(600, 400, 9);
    ASSERT_EQ(k.size(), 9u);
    EXPECT_EQ(k[0], QRect(0, 30, 200, 116));
    EXPECT_EQ(k[2].top(), 262);
    EXPECT_EQ(k[3], QRect(200, 30, 200, 116));
}

// Pictures of both pages (MIVO_PANEL_SHOT_PLANUNG names the file stem; under Xvfb).
TEST_P(PlanungForms, Screenshot) {
    const QString stamm = qEnvironmentVariable("MIVO_PANEL_SHOT_PLANUNG");
    // Limited to one engine because the file names do not contain the engine: further runs would
    // overwrite the same pictures.
    if (stamm.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto doc = geoeffnet(beispiel());
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->move(0, 0);
    f->resize(1400, 900);
    f->show();
    auto* fein = panel<pf::FeinplanungPanel>(*f, "Feinplanung");
    ASSERT_NE(fein, nullptr);
    // Planned first, so that the picture also shows rows in the grid of planned steps.
    fein->einplanen();
    bildschirmfoto(stamm + s("_fein.png"));
    // Called mainly to switch the form to the second page before the next picture; the panel
    // itself is not used.
    ASSERT_NE(panel<pf::GrobplanungPanel>(*f, "Grobplanung"), nullptr);
    bildschirmfoto(stamm + s("_grob.png"));
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanungForms, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
