// A year-bound list in the window: the node of the navigator registry lists the year shown in
// the year box, the arrows step it, the global settings reach the case, and a user without
// purchase prices gets the other columns in their order.
#include "tests/ui/main/ListWindowSteps.h"
#include "tests/ui/main/services/NavTenant.h"

#include "frame/core/GlobalSettings.h"
#include "ui/main/ListBuilderHook.h"
#include "ui/main/PeriodBox.h"
#include "frame/nav/MenuBaum.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace mivo {
namespace {

class YearListWindowTest : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"eingangsrg", "person", "auftrag", "stugrp", "konten", "columnsort", "papierkorb", "fertauftrag",
                                       "auftragdetail", "stueckliste", "stueckliste2"});
        frame::appContext().user.nuserlogin = 1;
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        nav::setListBuilder([](nav::MainForm& f, const nav::NodeSelection& s) { nav::ListArea::of(f).show(s); });
    }
    void TearDown() override {
        nav::setListBuilder({});
        NavTenant::TearDown();
    }
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(YearListWindowTest, TheHandOverListStepsItsYearWithItsSettingsAndWithoutPurchasePrices) {
    const int year = QDate::currentDate().year();
    db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'ALPHA')"));
    db->exec(QStringLiteral("INSERT INTO eingangsrg (erg_nid, erg_nadrid, erg_crgnr, erg_ddatum, erg_nrgnetto, erg_cbelegnr) VALUES "
                            "(1, 1, 'R-1', ?, 100, 'V1'), (2, 1, 'R-2', ?, 200, 'V2')"),
             {QDate(year, 2, 1), QDate(year + 1, 3, 1)});
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("Fibu"), QStringLiteral("3")));
    frame::appContext().user.ldarfnichtekpreis = true;
    nav::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    test::clickNode(form, QStringLiteral("Einkauf"), QStringLiteral("ERJ"));
    nav::ListArea& area = nav::ListArea::of(form);
    nav::PeriodBox* box = form.periodBox();
    EXPECT_FALSE(box->jahr()->isHidden());
    EXPECT_FALSE(box->rechts()->isHidden());
    EXPECT_EQ(box->jahr()->text(), QString::number(year));
    EXPECT_EQ(test::listedIds(area), std::vector<qint64>{1});
    ASSERT_TRUE(area.rows());
    EXPECT_GE(area.rows()->column(QStringLiteral("erg_cbelegnr")), 0) << "Fibu 3 adds the voucher number";
    EXPECT_LT(area.rows()->column(QStringLiteral("erg_nrgnetto")), 0) << "no purchase prices";
    EXPECT_EQ(area.rows()->column(QStringLiteral("erg_ckostst")), area.rows()->column(QStringLiteral("Kreditor")) + 1);

    box->rechts()->click();
    EXPECT_EQ(box->jahr()->text(), QString::number(year + 1));
    EXPECT_EQ(test::listedIds(area), std::vector<qint64>{2}) << "the stepped year is listed";

    // The work orders show the date picker with the list date, not the year box.
    test::clickNode(form, QStringLiteral("Produktion"), QStringLiteral("FAU"));
    EXPECT_FALSE(box->datumswahl()->isHidden());
    EXPECT_TRUE(box->jahr()->isHidden());
    EXPECT_EQ(box->datumswahl()->date(), form.period().akt_datum);
}

INSTANTIATE_TEST_SUITE_P(Engines, YearListWindowTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
