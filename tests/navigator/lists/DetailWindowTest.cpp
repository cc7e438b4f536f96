/*
 * Opens the purchase order list in a real MainForm, clicks documents and checks what the detail
 * grid and the footer buttons then show. SetUp writes two purchase orders with positions made to
 * trigger the bold and red markings, and installs the list builder and the detail services as
 * process-wide hooks. A double click on a position ends in an entry form handler that records its
 * arguments. The checks run in sequence on one window, and TearDown removes the hooks.
 */
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "schema/Ddl.h"
#include "schema/Registry.h"
#include "navigator/DetailArea.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRegistration.h"
#include "navigator/lists/DetailSource.h"
#include "navigator/services/StartForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The purchase order list with the registered detail grid, as the program runs it.
class DetailWindowTest : public test::NavTenant {
protected:
    // adresse, bestell and bestelldetails get rows below but are not in this list of tables, so
    // the base SetUp has to have created them.
    void SetUp() override {
        NavTenant::SetUp();
        for (const char* name : {"lagerplatz", "mengeneinheit", "person", "columnsort", "papierkorb", "kennzeichen", "auftrag", "auftragdetail", "artikel", "umsatzsteuer", "auftragbestell"})
            db->exec(schema::ddl::createTable(db->engine(), *schema::Registry::instance().spec(u(name))));
        frame::appContext().user.nuserlogin = 1;
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        db->exec(u("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma) VALUES (1, 'STAHL', 'Stahlhandel Nord')"));
        db->exec(u("INSERT INTO lagerplatz (lpl_nid, lpl_cbez) VALUES (1, 'Halle 2')"));
        for (int doc = 1; doc <= 2; ++doc) {
            db->exec(u("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid, bes_dbdate) VALUES (?, 0, ?, 1, ?)"),
                     {doc, u("BE-%1").arg(doc), QDate(2024, 5, doc)});
            // Order 1 gets the positions 11 and 12, order 2 gets 21 to 23, each with quantity 10
            // at 1.50 and 4 in bdt_nmenge2. Position 1 has 6 in bdt_nueber, more than those 4, and
            // position 2 has 1 in bdt_nmenge3; the bold and red checks rest on this. The position
            // number is padded to three digits, so 1 is stored as 001.
            for (int p = 1; p <= doc + 1; ++p)
                db->exec(u("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_npos, bdt_nmenge, bdt_nmenge2, bdt_nueber, bdt_nmenge3, "
                           "bdt_npreis, bdt_nzeugnis, bdt_nlplid, bdt_mpos, bdt_dldate) VALUES (?, ?, ?, 10, 4, ?, ?, '1.50', 3, 1, ?, ?)"),
                         {doc * 10 + p, doc, u("%1").arg(p, 3, 10, QChar(u'0')), p == 1 ? 6 : 0, p == 2 ? 1 : 0,
                          u("Blech %1-%2\nzweite Zeile").arg(doc).arg(p), QDate(2024, 1, 10)});
        }
        // The hook captures nothing and is given the window with each call, so it can be set
        // before the test creates its form.
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        navigator::lists::registerDetailServices();
    }
    // The hooks go before the base class takes down the tenant, so none of them outlives the data
    // it works on.
    void TearDown() override {
        navigator::lists::setDetailBuilder({});
        navigator::lists::clearDetailBlocks();
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    static QStringList shownSums(navigator::MainForm& form) {
        QStringList out;
        for (QPushButton* b : form.sumLabels())
            if (!b->isHidden())
                out << b->text().simplified();
        return out;
    }
    void screenshot(navigator::MainForm& form, const QString& name) {
        const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // Pending layout and paint events are handled first, so that the picture shows the current
        // state of the grids.
        QCoreApplication::processEvents();
        form.grab().save(QDir(dir).filePath(name + u("-") + QString::fromStdString(test::engineName(GetParam())) + u(".png")));
    }
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(DetailWindowTest, TicksAndRowChangesPaintThePositionsAndADoubleClickOpensOne) {
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    test::clickNode(form, u("Einkauf"), u("BES"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_TRUE(area.rows());
    ASSERT_EQ(test::listedIds(area), (std::vector<qint64>{1, 2}));
    QTableView* list = form.listGrid();
    QTableView* grid2 = form.detailGrid();
    const auto clickRow = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 2)).center());
    };
    // A click on a document ticks it and paints its positions at once, with the footer sum.
    const int second = area.rows()->rowOf(2);
    clickRow(second);
    ASSERT_TRUE(grid2->isVisible());
    ASSERT_EQ(grid2->model()->rowCount(), 3);
    EXPECT_EQ(grid2->model()->headerData(4, Qt::Horizontal).toString(), u("ZE"));
    // The stored text has two lines, and the cell shows only the first.
    EXPECT_EQ(grid2->model()->data(grid2->model()->index(0, 16), Qt::DisplayRole).toString(), u("Blech 2-1"));
    EXPECT_TRUE(grid2->model()->data(grid2->model()->index(0, 0), Qt::FontRole).value<QFont>().bold()) << "6 invoiced, 4 delivered";
    EXPECT_EQ(grid2->model()->data(grid2->model()->index(1, 5), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0)) << "complained";
    // The date is 10 January 2024, so the cell is overdue on whatever day the test runs.
    EXPECT_EQ(grid2->model()->data(grid2->model()->index(0, 12), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0)) << "overdue";
    // The last three columns are hidden but stay in the model.
    for (int c = grid2->model()->columnCount() - 3; c < grid2->model()->columnCount(); ++c)
        EXPECT_TRUE(grid2->isColumnHidden(c)) << c;
    // Three positions * 10 * 1.50 = 45.00. The quantity that counts is bdt_nmenge; the 4 in
    // bdt_nmenge2 would give 18.00.
    EXPECT_TRUE(shownSums(form).contains(u("Gesamtsumme : 45,00 €"))) << shownSums(form).join(QStringLiteral("|")).toStdString();
    screenshot(form, u("bestellungen-positionen"));

    // The other document: its positions only.
    clickRow(area.rows()->rowOf(1));
    ASSERT_EQ(grid2->model()->rowCount(), 2);
    // Two positions * 10 * 1.50 = 30.00. The sum of the first document is replaced and not added
    // to, which would give 75.00.
    EXPECT_TRUE(shownSums(form).contains(u("Gesamtsumme : 30,00 €")));

    // A double click opens the purchase position form on the clicked position.
    std::vector<nav::EntryFormCall> opened;
    // The handler writes to the local vector, so it must not stay registered beyond this test; it
    // is removed right after the one call it is meant for.
    nav::registerEntryForm(u("position2"), [&](const nav::EntryFormCall& c) {
        opened.push_back(c);
        return true;
    });
    // Calls the slot directly with an index, so no mouse event is involved and the cell need not
    // be scrolled into view.
    navigator::ListArea::of(form).detail().detailDoubleClicked(grid2->model()->index(1, 6));
    nav::unregisterEntryForm(u("position2"));
    ASSERT_EQ(opened.size(), 1u);
    // Row 1 of order 1 is its second position, 1 * 10 + 2 = 12, so the first argument is the id of
    // the position and not that of the order.
    EXPECT_EQ(opened[0].args.value(0).toLongLong(), 12);
}

INSTANTIATE_TEST_SUITE_P(Engines, DetailWindowTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
