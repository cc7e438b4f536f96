/*
 * Runs the order list in a real MainForm on a small tenant and checks the detail grid that goes
 * with it, from the mouse click to the painted cell. SetUp fills the tables and installs two
 * process-wide hooks: the list builder, which shows the list for a chosen tree node, and the
 * detail services, which fill the second grid. The test goes through one window in sequence, so
 * each step starts from the order, filter and current row that the step before has left. TearDown
 * takes the hooks out again before the tenant goes.
 */
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "frame/core/GlobalSettings.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"
#include "navigator/DetailArea.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRegistration.h"
#include "navigator/lists/DetailSales.h"
#include "navigator/lists/DetailSource.h"
#include "navigator/services/StartForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The order list with the registered detail grid, as the program runs it.
class DetailSalesWindowTest : public test::NavTenant {
protected:
    // The base SetUp has to run first: it provides db, and it has to create adresse, which gets a
    // row below but is not in this list of tables.
    void SetUp() override {
        NavTenant::SetUp();
        for (const char* name : {"person", "columnsort", "papierkorb", "kennzeichen", "auftrag", "auftragdetail", "adtzusatz", "artikel",
                                 "stugrp", "auftragsarten", "auftragzusatz", "fertigungsstufe", "fertstufe_pos", "umsatzsteuer", "auftragbestell"})
            db->exec(schema::ddl::createTable(db->engine(), *schema::Registry::instance().spec(u(name))));
        frame::appContext().user.nuserlogin = 1;
        // The menu shipped with the program, read from a path fixed at compile time, so that
        // clickNode finds Vertrieb and AUF in the real tree.
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        db->exec(u("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cfirma) VALUES (1, 'MUELLER', 'Müller Metallbau')"));
        db->exec(u("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        for (int doc = 1; doc <= 2; ++doc) {
            // The order value is 100 times the order number in both value columns, so order 2
            // carries the 200 that the footer check expects. The last value, auf_nust 1, matches
            // the umsatzsteuer row above.
            db->exec(u("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_deing, auf_nwertv, auf_nwert, auf_nust) "
                       "VALUES (?, 11, ?, 1, ?, ?, ?, 1)"),
                     {doc, u("AU-%1").arg(doc), QDate(2024, 5, doc), 100.0 * doc, 100.0 * doc});
            // Order 1 gets three positions (ids 11 to 13) and order 2 four (21 to 24), so the row
            // count alone tells which order is shown. Position 2 of each has price 0 and
            // adt_lbestellt false.
            for (int p = 1; p <= doc + 2; ++p)
                db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nvk, adt_cartnr, adt_cprodukt, "
                           "adt_dldate, adt_lbestellt, adt_lplanok) VALUES (?, ?, ?, 4, ?, ?, ?, ?, ?, ?)"),
                         {doc * 10 + p, doc, u("%1").arg(p), p == 2 ? u("0") : u("12.50"), u("BL-%1").arg(p),
                          u("Blech %1-%2").arg(doc).arg(p), QDate(2024, 1, 10), p != 2, p == 1});
        }
        // Makes 22 the one internal position, so the filter splits the four rows of order 2 into
        // one and three.
        db->exec(u("UPDATE auftragdetail SET adt_lintpos = ? WHERE adt_nid = 22"), {true});
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        navigator::lists::registerDetailServices();
    }
    // Hooks, blocks and position checks live outside the fixture. Without this reset the next test
    // in the process would start with them.
    void TearDown() override {
        navigator::lists::setDetailBuilder({});
        navigator::lists::clearDetailBlocks();
        navigator::lists::positionChecks() = navigator::lists::PositionChecks();
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    static QStringList shownSums(navigator::MainForm& form) {
        QStringList out;
        // isHidden looks at the button's own flag, not at whether the window is on screen.
        // simplified() folds runs of spaces, so the sums can be compared without regard to
        // padding.
        for (QPushButton* b : form.sumLabels())
            if (!b->isHidden())
                out << b->text().simplified();
        return out;
    }
    // With MIVO_SCREENSHOT_DIR the window as painted, and the whole screen under an X server.
    void screenshot(navigator::MainForm& form, const QString& name) {
        const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        // The test runs once per engine; without the engine's name in the file name a later run
        // would overwrite the picture of an earlier one.
        const QString file = QDir(dir).filePath(name + u("-") + QString::fromStdString(test::engineName(GetParam())));
        form.grab().save(file + u(".png"));
        if (!qEnvironmentVariable("DISPLAY").isEmpty()) {
            QTest::qWait(500);  // the server has the window painted
            QProcess::execute(u("import"), {u("-window"), u("root"), file + u("-screen.png")});
        }
    }
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(DetailSalesWindowTest, ARowChangePaintsThePositionsKeepsTheCurrentOneAndADoubleClickOpensIt) {
    navigator::MainForm form(*db, registry, 0);
    form.resize(1500, 900);
    form.show();
    test::clickNode(form, u("Vertrieb"), u("AUF"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_TRUE(area.rows());
    ASSERT_EQ(test::listedIds(area), (std::vector<qint64>{1, 2}));
    QTableView* list = form.listGrid();
    QTableView* grid2 = form.detailGrid();
    // visualRect gives viewport coordinates, which is why the click goes to the viewport and not
    // to the view itself.
    const auto clickRow = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 2)).center());
    };
    // The row is looked up by order id, so the click does not depend on how the list is sorted.
    clickRow(area.rows()->rowOf(2));
    ASSERT_TRUE(grid2->isVisible());
    QAbstractItemModel* m = grid2->model();
    ASSERT_EQ(m->rowCount(), 4);
    QStringList headers;
    // Collects the visible columns only. The place of Preis in this list is used as a model column
    // below, which holds as long as no hidden column stands before it.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grid2->isColumnHidden(c))
            headers << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers.mid(0, 8).join(u' '), u("BS WE VF F QS G Position Menge"));
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::DecorationRole).value<QImage>().isNull()) << "a ball";
    const int price = headers.indexOf(u("Preis"));
    ASSERT_GE(price, 0);
    // Row 1 is position 22, stored with adt_nvk 0; the other positions have 12.50.
    EXPECT_EQ(m->data(m->index(1, price), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0)) << "unit price 0";
    EXPECT_TRUE(shownSums(form).contains(u("Anzahl: 1,00"))) << shownSums(form).join(u'|').toStdString();
    EXPECT_TRUE(shownSums(form).contains(u("Auftragswert: 200,00 €"))) << shownSums(form).join(u'|').toStdString();
    screenshot(form, u("auftraege-positionen"));

    // The current position stays current when the details are built anew.
    grid2->setCurrentIndex(m->index(2, 6));
    // From here on the model is fetched from grid2 again instead of through m, so the checks also
    // hold if the refresh puts in a new model object.
    area.detail().refresh();
    EXPECT_EQ(grid2->currentIndex().row(), 2);
    // Column 6 is Position, as the header check shows. Reading 3 there proves that row 2 still
    // holds the same position and not just the same row number.
    EXPECT_EQ(grid2->model()->data(grid2->model()->index(2, 6)).toString(), u("3"));

    // The position filter of the order list: a choice rebuilds the details at once.
    QComboBox* filter = form.positionFilter();
    ASSERT_FALSE(filter->isHidden());
    filter->setCurrentIndex(1);
    ASSERT_EQ(grid2->model()->rowCount(), 1) << "only the internal position";
    filter->setCurrentIndex(2);
    EXPECT_EQ(grid2->model()->rowCount(), 3);
    // Back to the first choice, so that the filter does not narrow the positions of order 1
    // counted next.
    filter->setCurrentIndex(0);

    // The other order: its positions.
    clickRow(area.rows()->rowOf(1));
    ASSERT_EQ(grid2->model()->rowCount(), 3);

    // A double click opens the position form on the clicked position.
    std::vector<nav::EntryFormCall> opened;
    // Takes the place of the real form and records the call. The handler refers to the local
    // vector, so it is unregistered right after the double click and before the asserts, which may
    // leave the test early.
    nav::registerEntryForm(u("position"), [&](const nav::EntryFormCall& c) {
        opened.push_back(c);
        return true;
    });
    area.detail().detailDoubleClicked(grid2->model()->index(1, 6));
    nav::unregisterEntryForm(u("position"));
    ASSERT_EQ(opened.size(), 1u);
    // Row 1 of order 1 is its position 2, so the id is 1 * 10 + 2 = 12. If the call had no
    // arguments, value(0) would give an invalid QVariant and thus 0, and the check would fail
    // without a crash.
    EXPECT_EQ(opened[0].args.value(0).toLongLong(), 12);
}

INSTANTIATE_TEST_SUITE_P(Engines, DetailSalesWindowTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
