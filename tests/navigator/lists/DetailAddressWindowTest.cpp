/*
 * Runs the detail grid inside a real main window, once for the pages of an address and once for
 * the absence year of a person. SetUp fills the database and installs the process-wide hooks; a
 * test then clicks a menu node, the list builder hook fills the list area, and the detail area
 * builds its grid for the current row. The checks read the Qt widgets themselves: headers, hidden
 * columns, colours, widths and sum buttons. TearDown has to take the hooks back, since they would
 * outlive the test.
 */
#include "tests/support/SchemaTables.h"
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "frame/core/AppContext.h"
#include "time/Registration.h"
#include "time/ZeitDienste.h"
#include "navigator/DetailArea.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/PeriodBox.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailRegistration.h"
#include "navigator/lists/DetailSource.h"
#include "navigator/services/StartForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QFont>
#include <QFontMetrics>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The address list with its pages and the employee list with its absence year in the main
// window, as the program runs them.
class DetailPagesWindow : public test::NavTenant {
protected:
    // The base class goes first because the lines below use its db. The time services are saved
    // before registerTimeServices replaces them, or TearDown would have nothing to restore.
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"auftrag", "auftragzusatz", "auftragsarten", "person", "umsatzsteuer", "zahlungen", "aufgaben",
                                       "notizen", "istzeit", "kdzusatz", "felder", "kdfelder", "papierkorb", "columnsort", "kennzeichen",
                                       "prioritäten", "kundenstati", "preisgrp", "oberfläche", "werk", "arbeitszeitist", "tagplan", "schicht",
                                       "arbeitszeit", "arbeitszeitdetails", "zmodell", "ferien", "maschinen", "zuschlag", "kostst",
                                       "fehlbuchung", "lohnart"});
        saved = time::zeitDienste();
        time::registerTimeServices();
        frame::appContext().user.nuserlogin = 1;
        // The tree comes from the shipped menu file, so the node names clicked in the tests have
        // to exist there.
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        navigator::lists::registerDetailServices();
        db->exec(u("INSERT INTO adresse (adr_nid, adr_nadrid, adr_cmatch, adr_cfirma, adr_ctel1, adr_cmail, adr_canrede) VALUES "
                   "(1, 0, 'STAHL', 'Stahlhandel Nord', '040 1', 'info@stahl.de', 'Firma'), "
                   "(2, 1, 'Meier', '', '040 2', 'meier@stahl.de', 'Herr'), (3, 1, 'Kunz', '', '040 3', '', 'Frau')"));
        db->exec(u("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        db->exec(u("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_nust, auf_nwertv, auf_deing, auf_cbetreff, auf_nnetto) "
                   "VALUES (10, 13, 'RE-10', 1, 1, 100, ?, 'Gestell', 14)"),
                 {QDate(2024, 4, 1)});
        db->exec(u("INSERT INTO zahlungen (zah_nid, zah_naufid, zah_nbetrag, zah_ddatum) VALUES (1, 10, 50, ?), (2, 10, 30, ?)"),
                 {QDate(2024, 4, 20), QDate(2024, 5, 2)});
        db->exec(u("INSERT INTO person (per_nid, per_cname, per_cnachname, per_cnummer) VALUES (7, 'mm', 'Muster', '1')"));
        // 4 hours on 2 May and 8 on 3 May make 12, which at 8 hours a day gives the 1,5 days
        // expected in the footer.
        for (auto [id, day, hours] : {std::tuple{1, 2, 4}, {2, 3, 8}})
            db->exec(u("INSERT INTO istzeit (ist_nid, ist_nperid, ist_ddatum, ist_tbeginn, ist_nart, ist_nte) VALUES (?, 7, ?, ?, 9, ?)"),
                     {id, QDateTime(QDate(2024, 5, day), QTime(8, 0)), QDateTime(QDate(2024, 5, day), QTime(8, 0)), hours});
    }
    void TearDown() override {
        time::setZeitDienste(saved);
        navigator::lists::setDetailBuilder({});
        navigator::lists::clearDetailBlocks();
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    // isHidden asks whether the button itself was hidden, while isVisible would also depend on its
    // parents. simplified evens out blanks and line breaks in the text.
    static QStringList shownSums(navigator::MainForm& form) {
        QStringList out;
        for (QPushButton* b : form.sumLabels())
            if (!b->isHidden())
                out << b->text().simplified();
        return out;
    }
    // Writes nothing unless MIVO_SCREENSHOT_DIR is set. Pending events run first so that the
    // picture shows the finished layout, and the engine's name in the file name keeps the runs
    // from overwriting each other.
    void screenshot(navigator::MainForm& form, const QString& name) {
        const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QCoreApplication::processEvents();
        form.grab().save(QDir(dir).filePath(name + u("-") + QString::fromStdString(test::engineName(GetParam())) + u(".png")));
    }
    // The services in force before the test; they are global, so later tests in the same process
    // depend on their return.
    time::ZeitDienste saved;
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(DetailPagesWindow, AddressPagesFollowTheTabAndOpenWhatTheyShow) {
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    test::clickNode(form, u("Vertrieb"), u("ADR"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_TRUE(area.rows());
    const int firm = area.rows()->rowOf(1);
    ASSERT_GE(firm, 0);
    QTableView* list = form.listGrid();
    list->setCurrentIndex(list->model()->index(firm, 2));
    // Called after the current index is set, since the detail is built for the row that is current
    // at this moment.
    area.detail().followRow();
    QTableView* grid2 = form.detailGrid();
    ASSERT_TRUE(grid2->isVisible());
    ASSERT_EQ(grid2->model()->rowCount(), 2) << "the firm's two contacts";
    EXPECT_EQ(grid2->model()->headerData(1, Qt::Horizontal).toString(), u("Ansprechpartner"));
    // The last column carries the record id, which is needed in the model but not on the screen.
    EXPECT_TRUE(grid2->isColumnHidden(grid2->model()->columnCount() - 1));
    EXPECT_EQ(grid2->verticalHeader()->defaultSectionSize(), 17);
    const QStringList sums = shownSums(form);
    EXPECT_TRUE(sums.contains(u("040 1")) && sums.contains(u("info@stahl.de")) && sums.contains(u("Stahlhandel Nord")))
        << sums.join(u'|').toStdString();
    EXPECT_FALSE(form.sumLabels()[0]->icon().isNull()) << "the telephone picture";
    EXPECT_EQ(grid2->horizontalHeader()->contextMenuPolicy(), Qt::CustomContextMenu) << "the column chooser is attached";

    // The invoices page: the tab rebuilds the grid for the same address (the navigator's
    // toolbar gives the address list its pages).
    area.detail().setPages({u("Ansprechpartner"), u("Anfragen"), u("Angebote"), u("Aufträge"), u("Rechnungen"), u("Aktivitäten"), u("Notizen")},
                           -1, true);
    QTabBar* pages = area.detail().pages();
    // Tabs count from 0 and the request's pages from 1, so tab 4 is page 5, the invoices. It can
    // be chosen only once setPages has created the tabs.
    pages->setCurrentIndex(4);
    ASSERT_EQ(grid2->model()->rowCount(), 1);
    EXPECT_EQ(grid2->model()->headerData(6, Qt::Horizontal).toString(), u("Zahlbetrag"));
    // The paid amount is 50 + 30, here as the model formats it for display and not as the raw 80.
    EXPECT_EQ(grid2->model()->data(grid2->model()->index(0, 6)).toString(), u("80,00"));
    screenshot(form, u("adressen-rechnungen"));

    // A double click on the invoice opens it.
    std::vector<nav::EntryFormCall> opened;
    // The callback holds opened by reference. It is unregistered right after the double click,
    // ahead of the next ASSERT, because a failing ASSERT leaves the test and would keep a dangling
    // reference registered.
    nav::registerEntryForm(u("auftrag"), [&](const nav::EntryFormCall& c) {
        opened.push_back(c);
        return true;
    });
    area.detail().detailDoubleClicked(grid2->model()->index(0, 0));
    nav::unregisterEntryForm(u("auftrag"));
    ASSERT_EQ(opened.size(), 1u);
    // 10 is the invoice's auf_nid, not the number RE-10 that stands in the clicked row.
    EXPECT_EQ(opened[0].args.value(0).toLongLong(), 10);
    pages->setCurrentIndex(0);
    screenshot(form, u("adressen-ansprechpartner"));
}

TEST_P(DetailPagesWindow, AbsenceYearOfAPerson) {
    // Any value other than the person's id 7 would do; it lets the check at the end prove that the
    // row change set the user.
    frame::appContext().nav.akt_nuser = 99;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    form.period().akt_datum = QDate(2024, 5, 10);
    test::clickNode(form, u("Personal"), u("PER"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_TRUE(area.rows());
    ASSERT_EQ(area.rows()->rowCount(), 1);
    // Set again once the list stands, so that refresh builds 2024, the year of the bookings and of
    // the weekdays checked below.
    form.period().akt_datum = QDate(2024, 5, 10);
    area.detail().refresh();
    QTableView* grid2 = form.detailGrid();
    ASSERT_TRUE(grid2->isVisible());
    ASSERT_EQ(grid2->model()->rowCount(), 12);
    EXPECT_EQ(grid2->model()->headerData(0, Qt::Horizontal).toString(), u("Monat"));
    // Column 0 holds the month and column n the day n, while rows count from 0: cell (4, 4) is 4
    // May and cell (1, 31) is 31 February.
    EXPECT_EQ(grid2->model()->headerData(5, Qt::Horizontal).toString(), u("5"));
    // 80 points, or wider where a month needs more: every month reads in full.
    EXPECT_GE(grid2->columnWidth(0), 80);
    const QModelIndex september = grid2->model()->index(8, 0);
    ASSERT_EQ(september.data().toString(), u("September"));
    // The cast is needed because sizeHintForColumn is protected in QTableView but public in
    // QAbstractItemView.
    EXPECT_GE(grid2->columnWidth(0), static_cast<QAbstractItemView*>(grid2)->sizeHintForColumn(0)) << "as wide as its widest month needs";
    EXPECT_GT(grid2->columnWidth(0), QFontMetrics(september.data(Qt::FontRole).value<QFont>()).horizontalAdvance(u("September")));
    // 4 May 2024 a Saturday: grey; 31 February black.
    EXPECT_EQ(grid2->model()->data(grid2->model()->index(4, 4), Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(grid2->model()->data(grid2->model()->index(1, 31), Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 0));
    // Cell (4, 2) is 2 May, a day with a booking, so the empty text does not come from an empty
    // day.
    EXPECT_TRUE(grid2->model()->data(grid2->model()->index(4, 2), Qt::DisplayRole).toString().isEmpty()) << "a day shows its colour only";
    EXPECT_TRUE(shownSums(form).contains(u("1,5 Tage Urlaub"))) << shownSums(form).join(u'|').toStdString();
    EXPECT_FALSE(form.periodBox()->jahr()->isHidden()) << "the year box stands over the year";
    EXPECT_EQ(frame::appContext().nav.akt_nuser, 7) << "the row change ticks the person, who becomes the current user";
    EXPECT_NE(grid2->horizontalHeader()->contextMenuPolicy(), Qt::CustomContextMenu) << "no add-on on the calendar";
    screenshot(form, u("personen-abwesenheitsjahr"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DetailPagesWindow, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
