/*
 * Walks from the shipped menu file to the start page and the planning board through the real main
 * form. The fixture prepares the tenant, the view registry and the list builder, so that a clicked
 * node ends in ListArea, and the test reads the result from shownView after each step.
 */
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "frame/nav/MenuBaum.h"
#include "navigator/FolderTree.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/views/forms/PlanungstafelView.h"
#include "navigator/views/forms/StartseiteView.h"

#include <QDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace mivo::navigator::views {
namespace {

// The shipped registry leads a user to the start page and the planning board.
class StartseiteErreichbar : public test::NavTenant {
protected:
    // The base class goes first because it provides db. The page template comes from the shipped
    // folder in the source tree, so a change there can break this test.
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"tagplan", "istzeit", "person", "auftrag", "auftragdetail", "aufgaben", "aufuser", "planung"});
        frame::appContext().user.nuserlogin = 1;
        frame::appContext().paths.cdefpath = QStringLiteral(MIVO_SOURCE_DIR "/shipped");
        frame::appContext().paths.ctempdir = temp.path();
        registerListViews();
        setListBuilder([](MainForm& f, const NodeSelection& s) { ListArea::of(f).show(s); });
    }
    // The builder is a global hook, so it is emptied before the tenant goes and no later test runs
    // into this one.
    void TearDown() override {
        setListBuilder({});
        NavTenant::TearDown();
    }
    QTemporaryDir temp;
};

TEST_P(StartseiteErreichbar, TheGroupShowsItsStartPageAndTheProductionNodeTheBoard) {
    const std::vector<nav::MenuBaumRow> registry = nav::readMenuBaum(QStringLiteral(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    form.selectGroup(QStringLiteral("Startseite"));
    // The cast gives null for another view as well as for none, so the ASSERT has to come before
    // start is used.
    auto* start = qobject_cast<StartseiteView*>(form.shownView());
    ASSERT_TRUE(start) << "the group without nodes shows its template";
    EXPECT_EQ(QFileInfo(start->page()).fileName(), QStringLiteral("startseite.htm"));
    EXPECT_TRUE(start->browser()->toPlainText().contains(QStringLiteral("Zuletzt bearbeitet")));
    EXPECT_FALSE(form.tree()->isVisible()) << "the page stands in place of the tree";

    // Each step starts from the view the last one left, which also checks the way back: the tree
    // returns, and a list node clears the board to a null view.
    test::clickNode(form, QStringLiteral("Produktion"), QStringLiteral("TAFEL"));
    EXPECT_TRUE(qobject_cast<PlanungstafelView*>(form.shownView())) << "the board node";
    EXPECT_TRUE(form.tree()->isVisible()) << "another group shows its tree again";
    test::clickNode(form, QStringLiteral("Produktion"), QStringLiteral("TAG"));
    EXPECT_EQ(form.shownView(), nullptr) << "a list node gives the list back";
    form.selectGroup(QStringLiteral("Vertrieb"));
    // Passes for no view at all as well as for a different one.
    EXPECT_FALSE(qobject_cast<StartseiteView*>(form.shownView())) << "a group without a template";
}

INSTANTIATE_TEST_SUITE_P(Engines, StartseiteErreichbar, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::navigator::views
