// The open items in the list window, offscreen: the rows the user ticks are the invoices the
// dunning run reads from the list ("curerg": `auswahl`, `interne_id`).
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "frame/nav/MenuBaum.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/lists/ResultTableModel.h"

#include <gtest/gtest.h>

using namespace mivo;

namespace {

// Clicks a tree node in a real main window, ticks rows through the list's model and reads the
// ticks back through the result cursor. SetUp installs the list builder, so that a click on a node
// ends in ListArea::show, and TearDown removes it again. The test takes ids and ticks from the
// same ListArea throughout, so the click has to come before any access to its rows, model or
// cursor.
class OpenItemsWindowTest : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"auftrag", "auftragzusatz", "auftragsarten", "person", "auftragdetail", "adtzusatz", "umsatzsteuer",
                                       "columnsort", "papierkorb"});
        frame::appContext().user.nuserlogin = 1;
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
    }
    void TearDown() override {
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(OpenItemsWindowTest, TheTickedOpenItemsAreTheDunningRunsInvoices) {
    db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_lmahn) VALUES (1, 'ALPHA', ?), (2, 'BETA', ?)"), {true, true});
    db->exec(QStringLiteral("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
    const QDate old = QDate::currentDate().addDays(-40);
    // The address is 1 + i % 2, so invoices 1 and 3 go to BETA and 2 and 4 to ALPHA. The remaining
    // amount is 100 except for invoice 3, whose 0 must keep it out of the list.
    for (int i = 1; i <= 4; ++i)
        db->exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_deing, auf_nwert, auf_nwertv, "
                                "auf_nrestwert, auf_nust, auf_nnetto) VALUES (?, 13, ?, ?, ?, 100, 100, ?, 1, 14)"),
                 {i, QStringLiteral("RE-%1").arg(i), 1 + i % 2, old, i == 3 ? 0 : 100});  // invoice 3 is paid
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    test::clickNode(form, QStringLiteral("Vertrieb"), QStringLiteral("OP"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_EQ(test::listedIds(area), (std::vector<qint64>{1, 2, 4}));
    navigator::lists::ResultTableModel* model = area.model();
    int tick = 0;
    // The tick column is found by its flag, so the test does not depend on the column order.
    while (tick < int(model->columns().size()) && !model->columns()[std::size_t(tick)].tick)
        ++tick;
    // Every row is set, to checked or unchecked, so the result does not depend on how the list was
    // ticked when built.
    for (int r = 0; r < area.rows()->rowCount(); ++r) {
        const qint64 id = area.rows()->id(r);
        model->setData(model->index(r, tick), id == 2 || id == 4 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    db::DataSession session(*db);
    const db::Cursor* erg = area.resultCursor(session);
    ASSERT_TRUE(erg);
    std::vector<qint64> marked;
    for (int r = 0; r < erg->rowCount(); ++r)
        if (erg->value(r, erg->fieldIndex(QStringLiteral("auswahl"))).toBool())
            marked.push_back(erg->value(r, erg->fieldIndex(QStringLiteral("interne_id"))).toInt());
    // Sorting leaves the row order of the cursor out of the comparison.
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, (std::vector<qint64>{2, 4}));
    const int rest = area.rows()->column(QStringLiteral("Restbetrag"));
    // The stored 100 is net: tax key 1 points to the 19 percent row, so the list must show 100 *
    // 1.19 = 119.
    EXPECT_DOUBLE_EQ(area.rows()->value(area.rows()->rowOf(4), rest).toDouble(), 119.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenItemsWindowTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
