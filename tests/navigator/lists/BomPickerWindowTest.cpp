// The navigator as picker of order bills of material, offscreen: the subtype it is opened with
// (minus a position id) restricts the list to that position's bills.
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "frame/nav/MenuBaum.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"

#include <gtest/gtest.h>

using namespace mivo;

namespace {

class BomPickerWindowTest : public test::NavTenant {
protected:
    // The tables have to exist before the rows go in, and the menu rows and the list builder have
    // to be in place before listed() opens a window.
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"stueckliste2", "auftrag", "auftragdetail", "person", "columnsort", "papierkorb"});
        frame::appContext().user.nuserlogin = 1;
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        // The builder is set for the whole process, not for one window, which is why TearDown
        // clears it again.
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        db->exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr) VALUES (50, 11, 'AU-50')"));
        // The position number follows from the id: 501 becomes position 1 and 502 position 2 of
        // order 50.
        for (int pos : {501, 502})
            db->exec(QStringLiteral("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos) VALUES (?, 50, ?)"), {pos, pos - 500});
        // Bills 1 and 3 hang on position 501 and bill 2 on 502. All three share the order, so a
        // filter by order alone would not tell them apart.
        for (auto [id, pos] : {std::pair{1, 501}, {2, 502}, {3, 501}})
            db->exec(QStringLiteral("INSERT INTO stueckliste2 (st2_nid, st2_nadtid, st2_naufid, st2_cbez) VALUES (?, ?, 50, 'Stückliste')"),
                     {id, pos});
    }
    void TearDown() override {
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    // Each call opens a fresh picker with its own subtype and clicks the node that fills the list.
    // The ids are read while the picker still lives, as the list area belongs to its form.
    std::vector<qint64> listed(int subtype) {
        navigator::Auswahl picker(*db, registry, 9500, nullptr, {}, subtype);
        picker.resize(1400, 700);
        picker.show();
        test::clickNode(picker.haupt(), QStringLiteral("Produktion"), QStringLiteral("AST"));
        return test::listedIds(navigator::ListArea::of(picker.haupt()));
    }
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(BomPickerWindowTest, TheSubtypeRestrictsTheListToThePositionsBills) {
    // Subtype -501 stands for position 501 and so leaves bills 1 and 3; 0 names no position and
    // leaves all three.
    EXPECT_EQ(listed(-501), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(listed(-502), (std::vector<qint64>{2}));
    EXPECT_EQ(listed(0), (std::vector<qint64>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Engines, BomPickerWindowTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
