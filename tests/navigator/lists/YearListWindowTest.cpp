// A year-bound list in the window: the node of the navigator registry lists the year shown in
// the year box, the arrows step it, the global settings reach the case, and a user without
// purchase prices gets the other columns in their order.
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "frame/core/GlobalSettings.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/PeriodBox.h"
#include "navigator/lists/Markers.h"
#include "navigator/lists/ResultTableModel.h"
#include "frame/nav/MenuBaum.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace mivo {
namespace {

// Opens the real main window on the shipped navigator registry, with the list builder connected,
// so that a click on a node runs the whole way from the tree to the rows. The tests then read the
// list through ListArea.
class YearListWindowTest : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        // Tables the clicked lists read, created once the base fixture has opened the database.
        // The tests also write to adresse and bestell, which are not named here and so must come
        // from the base fixture.
        test::createSchemaTables(*db, {"eingangsrg", "person", "auftrag", "stugrp", "konten", "columnsort", "papierkorb", "fertauftrag",
                                       "auftragdetail", "stueckliste", "stueckliste2", "istzeit", "auftragbestell"});
        frame::appContext().user.nuserlogin = 1;
        // Kept as a member, so the rows outlive the form each test builds from them on its stack.
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        // Connects node selection to the list area; without this hook the clicks below would
        // select a node but leave the list unfilled.
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
    }
    void TearDown() override {
        // The hook is global, so it is emptied before the database goes away and does not reach
        // into the next test.
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    std::vector<nav::MenuBaumRow> registry;
};

// Follows one window through three nodes in turn. The steps build on each other, as the form and
// its period box stay the same throughout.
TEST_P(YearListWindowTest, TheHandOverListStepsItsYearWithItsSettingsAndWithoutPurchasePrices) {
    // Taken from the clock because the year box is expected to open on the current year; a fixed
    // year would fail as soon as the calendar moved on.
    const int year = QDate::currentDate().year();
    db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'ALPHA')"));
    // One invoice in the current year and one in the next, so each year shown must list exactly
    // one id: 1 first, then 2 after the step.
    db->exec(QStringLiteral("INSERT INTO eingangsrg (erg_nid, erg_nadrid, erg_crgnr, erg_ddatum, erg_nrgnetto, erg_cbelegnr) VALUES "
                            "(1, 1, 'R-1', ?, 100, 'V1'), (2, 1, 'R-2', ?, 200, 'V2')"),
             {QDate(year, 2, 1), QDate(year + 1, 3, 1)});
    // Setting and user right are in place before the form is built and the node clicked, since
    // both decide which columns the list gets.
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("Fibu"), QStringLiteral("3")));
    frame::appContext().user.ldarfnichtekpreis = true;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    test::clickNode(form, QStringLiteral("Einkauf"), QStringLiteral("ERJ"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    navigator::PeriodBox* box = form.periodBox();
    EXPECT_FALSE(box->jahr()->isHidden());
    EXPECT_FALSE(box->rechts()->isHidden());
    EXPECT_EQ(box->jahr()->text(), QString::number(year));
    EXPECT_EQ(test::listedIds(area), std::vector<qint64>{1});
    ASSERT_TRUE(area.rows());
    // A column that is not in the list has a negative index, so >= 0 means present and < 0 means
    // absent.
    EXPECT_GE(area.rows()->column(QStringLiteral("erg_cbelegnr")), 0) << "Fibu 3 adds the voucher number";
    EXPECT_LT(area.rows()->column(QStringLiteral("erg_nrgnetto")), 0) << "no purchase prices";
    // With the net amount left out, the cost centre must directly follow Kreditor: dropping a
    // price column may neither leave a gap nor shift the others.
    EXPECT_EQ(area.rows()->column(QStringLiteral("erg_ckostst")), area.rows()->column(QStringLiteral("Kreditor")) + 1);

    // The arrow alone has to reload the list; no node is clicked again before the new rows are
    // checked.
    box->rechts()->click();
    EXPECT_EQ(box->jahr()->text(), QString::number(year + 1));
    EXPECT_EQ(test::listedIds(area), std::vector<qint64>{2}) << "the stepped year is listed";

    // The work orders show the date picker with the list date, not the year box.
    test::clickNode(form, QStringLiteral("Produktion"), QStringLiteral("FAU"));
    EXPECT_FALSE(box->datumswahl()->isHidden());
    EXPECT_TRUE(box->jahr()->isHidden());
    EXPECT_EQ(box->datumswahl()->date(), form.period().akt_datum);

    // The work orders of one day: the chosen day's bookings, one row each.
    const QDate day(2024, 5, 15);
    // Written while the window is already open, which works because the node is clicked only
    // afterwards.
    db->exec(QStringLiteral("INSERT INTO fertauftrag (far_nid, far_nextid) VALUES (1, 'FA-1')"));
    db->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname) VALUES (8, 'Schulz')"));
    // Bookings 1 and 2 lie on the chosen day and 3 on the next, all for one order and one person.
    // Two rows therefore prove that bookings are listed and not merged into their order.
    db->exec(QStringLiteral("INSERT INTO istzeit (ist_nid, ist_nfarid, ist_nperid, ist_tbeginn, ist_ddatum) VALUES (1, 1, 8, ?, ?), (2, 1, 8, ?, ?), "
                            "(3, 1, 8, ?, ?)"),
             {QDateTime(day, QTime(7, 0)), QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(12, 0)),
              QDateTime(day.addDays(1), QTime(7, 0)), QDateTime(day.addDays(1), QTime(9, 0))});
    test::clickNode(form, QStringLiteral("Produktion"), QStringLiteral("FAT"));
    EXPECT_FALSE(box->datumswahl()->isHidden());
    // Changing the date must refresh the list by itself, as the year arrow does.
    box->datumswahl()->setDate(day);
    ASSERT_TRUE(area.rows());
    EXPECT_EQ(area.rows()->rowCount(), 2);
    // Going on one day leaves only booking 3, so the earlier rows were replaced and not added to.
    box->datumswahl()->setDate(day.addDays(1));
    EXPECT_EQ(area.rows()->rowCount(), 1);
}

// The purchase orders' free marker and the defect marker beside the delivery state, from the
// installation's settings, with the labels of their headers.
TEST_P(YearListWindowTest, PurchaseOrdersShowTheMarkersTheSettingsAskFor) {
    db->exec(QStringLiteral("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid, bes_lf2, bes_lmangel) VALUES (1, 0, 'B-1', 1, ?, ?)"),
             {true, true});
    const QString kugeln = QStringLiteral("Kugeln");
    // The third argument puts these three settings into the group "Kugeln"; the two below are
    // saved without a group. All are stored before the form opens.
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("x2_12_sichtbar"), QStringLiteral("T"), kugeln));
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("X2_12_kurzbezeichnung"), QStringLiteral("EI"), kugeln));
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("X2_12_langbezeichnung"), QStringLiteral("Eilig"), kugeln));
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("Bestellung in Folge von Mangel"), QStringLiteral("1")));
    ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("einkaufTeilAusweisen"), QStringLiteral("1")));
    navigator::MainForm form(*db, registry, 0);
    form.show();
    test::clickNode(form, QStringLiteral("Einkauf"), QStringLiteral("BES"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    // Both pointers are dereferenced in the lambda below, so the test stops here if the list was
    // not built.
    ASSERT_TRUE(area.rows() && area.model());
    // Joins header text and tooltip into one string. A missing column and a column without a
    // marker both give "<fehlt>", so a failure shows that text instead of crashing on a null
    // pointer.
    auto header = [&](const char* name) -> QString {
        const int c = area.rows()->column(QString::fromUtf8(name));
        const navigator::lists::MarkerHeader* h = c >= 0 ? area.model()->markerHeader(c) : nullptr;
        return h ? h->text + u'|' + h->toolTip : QStringLiteral("<fehlt>");
    };
    // The short label from the settings becomes the header text and the long one its tooltip.
    EXPECT_EQ(header("x2"), QStringLiteral("EI|Eilig"));
    EXPECT_EQ(header("p10"), QStringLiteral("M|Bestellung in Folge von Mangel"));
    EXPECT_EQ(header("p12"), QStringLiteral("Lieferstatus|Lieferstatus"));
}

// Repeats each test for every engine that test::engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, YearListWindowTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
