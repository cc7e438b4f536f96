// The merge member on the purchase order list: shown there, it merges the ticked orders (not the
// current row alone) and the list comes back with the new document in place of the sources.
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/ListArea.h"
#include "navigator/ToolbarMembers.h"

#include <QPushButton>
#include <QTableView>

using namespace mivo;

namespace {

// The literals are UTF-8, so umlauts such as the one in "oberfläche" survive whatever the
// platform's local encoding is.
QString t(const char* s) { return QString::fromUtf8(s); }

class ToolbarMembersEinkauf : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"auftragbestell", "auftragdetail", "stueckliste", "stubestell", "materf", "teillieferungen", "zeugnis",
                                       "serials", "lagerbewegungen", "notizen", "eingangsrg", "eingangsrg_bestell", "planung", "aufgaben",
                                       "sperren", "person", "artikel", "columnsort", "auftrag", "papierkorb", "artlief", "oberfläche", "artikellng", "kdzusatz", "felder",
                                       "kdfelder", "kennzeichen", "prioritäten", "kundenstati", "preisgrp", "umsatzsteuer", "auftragzusatz",
                                       "auftragsarten", "adtzusatz", "zahlungen", "werk", "invdetails"});
        frame::AppContext& ctx = frame::appContext();
        ctx.user.nuserlogin = 1;  // the administrator: every right
        ctx.paths.cdefpath = folder.path();
        // The member under test must be registered before the window is built and its button
        // looked up.
        navigator::addEinkaufMembers();
        // The hook makes a click on a tree node fill the list area; the test's later steps read
        // that area's rows, ticks and model.
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
    }
    void TearDown() override {
        // The builder is a process-wide hook, so it is emptied here and does not carry over into
        // the next test.
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
};

TEST_P(ToolbarMembersEinkauf, MergesTheTickedOrders) {
    for (int i = 1; i <= 3; ++i) {
        // Order i gets one position with quantity i, the same article 7 and the same price 5.
        // Orders 1 and 3 can therefore fall together into a single position of 1 + 3 = 4.
        db->exec(t("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nadrid, bes_nextid) VALUES (?, 0, 1, ?)"), {i, QStringLiteral("B-%1").arg(i)});
        db->exec(t("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nartid, bdt_nmenge, bdt_npreis) VALUES (?, ?, '001', 7, ?, 5)"),
                 {10 + i, i, i});
    }
    navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    window.resize(1400, 900);
    window.show();
    navigator::EntryCommands::attach(window);
    test::clickNode(window.haupt(), t("Einkauf"), t("BES"));
    navigator::ListArea& area = navigator::ListArea::of(window.haupt());
    ASSERT_EQ(test::listedIds(area), (std::vector<qint64>{1, 2, 3}));
    QPushButton* merge = window.toolbar().button(t("zusammenfassen"));
    ASSERT_NE(merge, nullptr);
    EXPECT_TRUE(merge->isVisible());
    EXPECT_TRUE(window.toolbar().button(t("anfrage"))->isHidden()) << "not on the order list";
    area.model()->setTicked({1, 3});
    // The current row is set to order 2, which is not ticked. A merge that followed the current
    // row would take in quantity 2 and fail the checks below.
    window.haupt().listGrid()->setCurrentIndex(area.model()->index(area.rows()->rowOf(2), 0));
    merge->click();
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, t("2 Bestellungen zusammengefasst"));
    // The fixture's ids end at 3, so the highest id is the merged order only if it lies above
    // that; otherwise the merge wrote no new order.
    const qint64 neu = db->scalar(t("SELECT MAX(bes_nid) FROM bestell")).toLongLong();
    EXPECT_GT(neu, 3);
    // The false literal comes from the connection because the engines write booleans differently.
    EXPECT_EQ(db->scalar(t("SELECT COUNT(*) FROM bestelldetails WHERE bdt_nbesid = ? AND bdt_nmenge = 4 AND row_deleted = ") +
                             db->falseLiteral(),
                         {neu})
                  .toInt(),
              1)
        << "1 + 3 in one position";
    EXPECT_EQ(test::listedIds(area), (std::vector<qint64>{2, neu})) << "the current row stayed out of it";
}

INSTANTIATE_TEST_SUITE_P(Engines, ToolbarMembersEinkauf, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
