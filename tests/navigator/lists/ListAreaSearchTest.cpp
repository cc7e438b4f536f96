// The list window's search box and the dialog's rows narrow the shown list; the cached list
// stays whole, and a node click drops the dialog's rows.
#include "tests/navigator/services/NavTenant.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/SuchenDialog.h"
#include "navigator/services/NodeTag.h"

#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

// Seeds one address and twelve orders on top of what NavTenant sets up, so that the counts below
// can be worked out by hand. The table adresse is filled but not created here, so it has to come
// from the base SetUp, which therefore runs first.
class ListAreaSearchTest : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        for (const char* name : {"auftrag", "auftragzusatz", "auftragsarten", "person", "auftragdetail", "adtzusatz", "umsatzsteuer",
                                 "prioritäten", "kundenstati", "preisgrp", "kdzusatz", "felder", "kdfelder", "papierkorb",
                                 "aufgaben", "zahlungen", "columnsort"})
            db->exec(schema::ddl::createTable(db->engine(), *schema::Registry::instance().spec(QString::fromUtf8(name))));
        frame::appContext().user.nuserlogin = 1;
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma) VALUES (1, 'ALPHA', 'Alpha GmbH')"));
        // Index i gives order id i + 1, so odd ids are Rohr and even ids are Blech: i = 0 makes
        // AU-001 with Rohr, i = 11 makes AU-012 with Blech, six orders of each.
        for (int i = 0; i < 12; ++i)
            db->exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_cbetreff) VALUES (?, 11, ?, 1, ?)"),
                     {i + 1, QStringLiteral("AU-%1").arg(i + 1, 3, 10, QChar(u'0')),
                      i % 2 ? QStringLiteral("Blech") : QStringLiteral("Rohr")});
    }
    navigator::NodeSelection orders(bool lsearch) {
        navigator::NodeSelection s;
        s.node = {QStringLiteral("AUF"), QStringLiteral("Aufträge"), navigator::registryNodeTag(QStringLiteral("auftrag"), 11, QStringLiteral("auf_nid"))};
        s.marked.push_back(s.node);
        s.lsearch = lsearch;
        return s;
    }
};

TEST_P(ListAreaSearchTest, SearchBoxAndDialogRowsNarrowTheList) {
    navigator::MainForm form(*db, nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows, 0);
    navigator::ListArea& area = navigator::ListArea::of(form);
    area.show(orders(false));
    ASSERT_TRUE(area.rows());
    EXPECT_EQ(area.rows()->rowCount(), 12);
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("suchen"));
    ASSERT_TRUE(box);
    // The term au-00 alone fits AU-001 to AU-009; only blech as a second condition brings the
    // count down to four. Both are typed in lower case against mixed-case data.
    box->setText(QStringLiteral("au-00;blech"));
    area.show(orders(true));
    ASSERT_TRUE(area.rows());
    EXPECT_EQ(area.rows()->rowCount(), 4) << "AU-002, 004, 006 and 008 hold Blech";
    box->setText(QStringLiteral("au-00;nirgends"));
    area.show(orders(true));
    EXPECT_EQ(area.rows()->rowCount(), 0);

    box->clear();
    // The two rows are joined with or: the six Rohr orders have odd ids, and AU-012 is a Blech
    // order, so it can only come in through its number, 6 + 1 = 7. The box was emptied first so
    // that it takes no part in the count.
    navigator::setDialogRows(form, {{QStringLiteral("auf_cbetreff"), navigator::lists::Comparison::Equal, QStringLiteral("Rohr")},
                              {QStringLiteral("Nr"), navigator::lists::Comparison::Equal, QStringLiteral("AU-012"), false, true}});
    area.show(orders(true));
    EXPECT_EQ(area.rows()->rowCount(), 7) << "six Rohr or AU-012";
    area.show(orders(false));  // a node click
    EXPECT_EQ(area.rows()->rowCount(), 12);
    area.show(orders(true));
    EXPECT_EQ(area.rows()->rowCount(), 12) << "the dialog's rows went with the click";
}

INSTANTIATE_TEST_SUITE_P(Engines, ListAreaSearchTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
