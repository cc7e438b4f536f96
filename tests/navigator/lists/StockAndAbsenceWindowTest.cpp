// The stock list and the absence calendar in the list window, offscreen: the stock list's option
// box kept over a restart, the calendar of a person and of a group with its colours and period
// controls, and the calendar without its lookup.
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"

#include "frame/core/AppEvents.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "time/Abwesenheit.h"
#include "time/Registration.h"
#include "time/ZeitDienste.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/OptionBoxRow.h"
#include "navigator/PeriodBox.h"
#include "navigator/UserFilter.h"
#include "navigator/lists/ResultTableModel.h"

#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

// Runs each test once per database engine. The list builder and the time services are set through
// free functions and not held by the fixture, so SetUp installs them before a window is used and
// TearDown takes the builder out again.
class StockAndAbsenceWindowTest : public test::NavTenant {
protected:
    void SetUp() override {
        // The base goes first, because the next lines already use its database.
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"artikel", "artlager", "lagerplatz", "artlief", "mengeneinheit", "artgrp", "oberfläche", "person",
                                       "preisgrp", "aufgaben", "arbeitszeit", "arbeitszeitdetails", "zuschlag", "zmodell", "schicht",
                                       "ferien", "arbeitszeitist", "istzeit", "kostst", "maschinen", "columnsort"});
        // The calendar test relies on this user: a first click on the calendar shows the year of
        // person 1.
        frame::appContext().user.nuserlogin = 1;
        // Taken from the shipped menu, so the tests reach the lists by their real group and node
        // keys, such as "LGB" for the stock list and "URL" for the calendar.
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        // Links a node selection in the window to the list area that builds and shows the list.
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        time::registerTimeServices();
    }
    void TearDown() override {
        // Removed before the base is torn down, so a later test does not inherit the builder.
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    void exec(const QString& sql, const QVariantList& params = {}) { db->exec(sql, params); }
    // Does nothing unless the environment variable names a folder, so a normal run writes no
    // pictures.
    void screenshot(navigator::MainForm& form, const QString& name) {
        const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // Lets pending layout and paint events run, so the picture shows the present state.
        QCoreApplication::processEvents();
        // The engine name in the file name keeps the runs of one test from overwriting each
        // other's picture.
        form.grab().save(QDir(dir).filePath(name + QStringLiteral("-") + QString::fromStdString(test::engineName(GetParam())) + QStringLiteral(".png")));
    }
    std::unique_ptr<navigator::MainForm> window() {
        auto form = std::make_unique<navigator::MainForm>(*db, registry, 0);
        form->resize(1500, 700);
        form->show();
        return form;
    }
    // Four articles, each with a batch in two places; the last one's second batch is empty.
    void stock() {
        exec(QStringLiteral("INSERT INTO lagerplatz (lpl_nid, lpl_cbez, lpl_nlagart) VALUES (1, 'Halle 1', 1), (2, 'Konsilager Nord', 2)"));
        exec(QStringLiteral("INSERT INTO mengeneinheit (ein_nid, ein_cbez) VALUES (1, 'Stk'), (2, 'kg')"));
        exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (20, 'STAHL AG')"));
        const char* names[] = {"Blech 2 mm S235", "Rohr 40x40x2", "Flachstahl 50x5", "Winkel 30x30"};
        // Article 3, for example, gets the number ST-1003, a stock of 30 and a purchase price of
        // 7.5.
        for (int i = 1; i <= 4; ++i) {
            exec(QStringLiteral("INSERT INTO artikel (art_nid, art_nnr, art_ckbez, art_llager, art_nbestand, art_nek, art_neinid, art_neinid2, "
                                "art_nmbest, art_cwerks) VALUES (?, ?, ?, ?, ?, ?, 1, 2, 5, 'S235JR')"),
                 {i, QStringLiteral("ST-%1").arg(1000 + i), QString::fromUtf8(names[i - 1]), true, 10 * i, 2.5 * i});
            exec(QStringLiteral("INSERT INTO artlief (arl_nid, arl_nartid, arl_nadrid, arl_lkz, arl_cartnr) VALUES (?, ?, 20, ?, ?)"),
                 {i, i, true, QStringLiteral("L-%1").arg(i)});
            // Batch ids are 10 * i + b, so article 1 has batches 10 and 11 and article 4 has 40
            // and 41. Batch b lies in place 1 + b and holds 5 * i, except batch 41, which holds 0.
            // The tests find rows by these ids.
            for (int b = 0; b < 2; ++b)
                exec(QStringLiteral("INSERT INTO artlager (ala_nid, ala_nartid, ala_nlagid, ala_nb, ala_nh, ala_nbestand, ala_ngew, ala_nep, "
                                    "ala_cser) VALUES (?, ?, ?, 1000, 2000, ?, 7.85, ?, ?)"),
                     {10 * i + b, i, 1 + b, i == 4 && b == 1 ? 0 : 5 * i, 2.5 * i, QStringLiteral("CH-%1%2").arg(i).arg(b)});
        }
    }
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(StockAndAbsenceWindowTest, StockListKeepsItsOptionBoxOverARestart) {
    stock();
    {
        // This window is destroyed at the end of the block, so the second window can know the box
        // only from what was stored.
        auto form = window();
        test::clickNode(*form, QStringLiteral("Artikel"), QStringLiteral("LGB"));
        navigator::ListArea& area = navigator::ListArea::of(*form);
        ASSERT_TRUE(area.rows());
        QCheckBox* box1 = form->optionBoxRow()->box(1);
        ASSERT_FALSE(box1->isHidden());
        EXPECT_EQ(box1->text(), QStringLiteral("Null-Bestände ausblenden"));
        // The box may start in either state, so it is first brought to unchecked. The click goes
        // near the left edge, where the tick mark sits, because the middle of a wide check box may
        // lie beside its text and not toggle it.
        if (box1->isChecked())
            QTest::mouseClick(box1, Qt::LeftButton, {}, QPoint(6, box1->height() / 2));
        ASSERT_FALSE(box1->isChecked());
        EXPECT_EQ(area.rows()->rowCount(), 8) << "two places per article, the empty batch too";
        QTest::mouseClick(box1, Qt::LeftButton, {}, QPoint(6, box1->height() / 2));
        ASSERT_TRUE(box1->isChecked());
        // Eight rows less batch 41, the one with no stock.
        EXPECT_EQ(area.rows()->rowCount(), 7) << "the empty batch is left out";
        screenshot(*form, QStringLiteral("lagerbestand"));
    }
    auto again = window();
    test::clickNode(*again, QStringLiteral("Artikel"), QStringLiteral("LGB"));
    EXPECT_TRUE(again->optionBoxRow()->box(1)->isChecked()) << "restored after the restart";
    // The row count shows that the restored box also filters the list and is not merely drawn as
    // ticked.
    EXPECT_EQ(navigator::ListArea::of(*again).rows()->rowCount(), 7);
}

// The stock list shows an article once per place: a click ticks that row alone, Ctrl adds a
// row, the header's tick column ticks every row; the list handed to dialogs marks the ticked
// rows, and a rebuild keeps the ticks row by row.
TEST_P(StockAndAbsenceWindowTest, AnArticleInTwoPlacesIsTickedRowByRow) {
    stock();
    auto form = window();
    test::clickNode(*form, QStringLiteral("Artikel"), QStringLiteral("LGB"));
    navigator::ListArea& area = navigator::ListArea::of(*form);
    ASSERT_TRUE(area.rows() && area.model());
    // Refers to the list the area holds now. After the list is built again below, the test asks
    // the area for its rows anew.
    const navigator::lists::ResultSet& rows = *area.rows();
    // The batch id tells the rows apart; the article id cannot, since both places of an article
    // share it.
    const int alaid = rows.column(QStringLiteral("intern_alaid"));
    const int place = rows.column(QStringLiteral("Lagerort"));
    ASSERT_GE(alaid, 0);
    ASSERT_GE(place, 0);
    // Looks the row up by its batch, so the test does not assume a sort order. Gives -1 if the
    // batch is not listed.
    const auto rowOfBatch = [&](qint64 batch) {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, alaid).toLongLong() == batch)
                return r;
        return -1;
    };
    // Batches 10 and 11 are article 1 in its two places; 21 is article 2 in its second place.
    const int firstPlace = rowOfBatch(10), secondPlace = rowOfBatch(11), other = rowOfBatch(21);
    ASSERT_TRUE(firstPlace >= 0 && secondPlace >= 0 && other >= 0);
    ASSERT_EQ(rows.id(firstPlace), rows.id(secondPlace)) << "one article in two places";
    QTableView* grid = form->listGrid();
    const auto click = [&](int row, Qt::KeyboardModifiers keys = {}) {
        // Clicks into the place column, not the tick column, to test the row click. visualRect
        // gives viewport coordinates, so the event has to go to the viewport and not to the grid.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, grid->visualRect(grid->model()->index(row, place)).center());
    };
    const auto tickedBatches = [&] {
        std::vector<qint64> out;
        for (int r : area.model()->tickedRows())
            out.push_back(rows.value(r, alaid).toLongLong());
        std::sort(out.begin(), out.end());
        return out;
    };

    // Ticked first so that the next plain click has something to undo: the result must be batch 10
    // alone, not 10 and 21.
    click(other);
    click(firstPlace);
    EXPECT_EQ(tickedBatches(), std::vector<qint64>{10}) << "the article's other place stays unticked";
    EXPECT_EQ(grid->model()->index(secondPlace, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    click(other, Qt::ControlModifier);
    EXPECT_EQ(tickedBatches(), (std::vector<qint64>{10, 21}));
    // Here the article ids are returned, not rows: batch 10 gives 1 and batch 21 gives 2.
    EXPECT_EQ(area.model()->ticked(), (std::vector<qint64>{1, 2})) << "the entries, each once";

    db::DataSession session(*db);
    // Puts a copy of the list into the session as cursor "curerg", so it must succeed before the
    // cursor is fetched and dereferenced.
    ASSERT_TRUE(area.listenKopie(session));
    db::Cursor& erg = *session.cursor(QStringLiteral("curerg"));
    std::vector<qint64> marked;
    for (int r = 0; r < erg.rowCount(); ++r)
        if (erg.value(r, erg.fieldIndex(QStringLiteral("auswahl"))).toBool())
            marked.push_back(erg.value(r, erg.fieldIndex(QStringLiteral("intern_alaid"))).toInt());
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, (std::vector<qint64>{10, 21})) << "the dialogs see the ticked rows";

    test::clickNode(*form, QStringLiteral("Artikel"), QStringLiteral("LGB"));  // the list built again
    ASSERT_TRUE(area.rows() && area.model());
    // Compared by batch id and not by row number, as a new build may put the rows in another
    // order.
    std::vector<qint64> kept;
    for (int r : area.model()->tickedRows())
        kept.push_back(area.rows()->value(r, alaid).toLongLong());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<qint64>{10, 21}));
}

TEST_P(StockAndAbsenceWindowTest, AbsenceCalendarOfAPersonAndOfAGroup) {
    exec(QStringLiteral("INSERT INTO person (per_nid, per_cname) VALUES (1, 'Anna Muster'), (2, 'Bernd Kaiser'), (3, 'Clara Dorn')"));
    // Category 50 is the group, and the assignments below tie persons 1 to 3 to it.
    exec(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext, kat_ckey) VALUES (50, 8, 'Werkstatt', '50')"));
    exec(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus) VALUES (1, 1, 50, 8), (2, 2, 50, 8), "
                        "(3, 3, 50, 8)"));
    exec(QStringLiteral("INSERT INTO feiertag (fei_nid, fei_ddate, fei_cbez) VALUES (1, ?, 'Heiligabend'), (2, ?, 'Silvester')"),
         {QDate(2024, 12, 24), QDate(2024, 12, 31)});
    // A task of person 2 from 9 to 13 December, so the 10th, checked below, lies inside it.
    exec(QStringLiteral("INSERT INTO aufgaben (auf_nid, auf_ntyp, auf_nuser, auf_ddate, auf_tdateend, auf_nprio) VALUES (1, 2, 2, ?, ?, 1)"),
         {QDate(2024, 12, 9), QDateTime(QDate(2024, 12, 13), QTime(17, 0))});
    auto form = window();
    // Set before the click, because both views take their period from this date: first the year
    // 2024, later its December.
    form->period().akt_datum = QDate(2024, 12, 10);
    test::clickNode(*form, QStringLiteral("Personal"), QStringLiteral("URL"));
    navigator::ListArea& area = navigator::ListArea::of(*form);
    // The click shows the logged-in user's year.
    ASSERT_TRUE(area.rows());
    // One row per month, so row 11 is December; together with column i24 it is the 24th, a holiday
    // entered above.
    EXPECT_EQ(area.rows()->rowCount(), 12);
    EXPECT_FALSE(form->periodBox()->jahr()->isHidden());
    EXPECT_TRUE(form->periodBox()->monatswahl()->isHidden());
    navigator::lists::ResultTableModel* model = area.model();
    const int i24 = area.rows()->column(QStringLiteral("i24"));
    EXPECT_EQ(model->headerData(i24, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("24"));
    EXPECT_EQ(model->data(model->index(11, i24), Qt::BackgroundRole).value<QColor>(), navigator::lists::rgbColour(time::kFarbeFeiertag));
    EXPECT_FALSE(model->data(model->index(11, i24), Qt::DisplayRole).isValid()) << "a day shows its colour only";
    // The month number is part of the result but is not shown to the user.
    EXPECT_TRUE(form->listGrid()->isColumnHidden(area.rows()->column(QStringLiteral("nmonat"))));

    // The group's December: a row per member, 31 days, the month picker.
    form->userFilter()->setNuser(-50);
    test::clickNode(*form, QStringLiteral("Personal"), QStringLiteral("URL"));
    // Stops here on a wrong count, because the checks below read rows 0 and 1: Anna Muster and
    // Bernd Kaiser.
    ASSERT_EQ(area.rows()->rowCount(), 3);
    EXPECT_EQ(area.rows()->value(1, 0).toString(), QStringLiteral("Bernd Kaiser"));
    EXPECT_GE(area.rows()->column(QStringLiteral("i31")), 0);
    EXPECT_FALSE(form->periodBox()->monatswahl()->isHidden());
    EXPECT_TRUE(form->periodBox()->jahr()->isHidden());
    // Looked up again, since the group's list is a different result with its own columns.
    const int i10 = area.rows()->column(QStringLiteral("i10")), i14 = area.rows()->column(QStringLiteral("i14"));
    model = area.model();  // each build makes its model
    EXPECT_EQ(model->data(model->index(1, i10), Qt::BackgroundRole).value<QColor>(), navigator::lists::rgbColour(time::kFarbePlanurlaub));
    // The same day for Anna, who has no task: the leave must colour Bernd's row alone.
    EXPECT_EQ(model->data(model->index(0, i10), Qt::BackgroundRole).value<QColor>(), navigator::lists::rgbColour(time::kFarbeNeutral));
    // 14 December 2024 is a Saturday, and Anna's row shows the weekend colour there.
    EXPECT_EQ(model->data(model->index(0, i14), Qt::BackgroundRole).value<QColor>(), navigator::lists::rgbColour(time::kFarbeWochenende));
    screenshot(*form, QStringLiteral("urlaubskalender"));

    // Without the lookup the calendar stays empty and the status line says why.
    QString status;
    // Connected before the click, so the message sent while the list is being built is caught.
    QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, &area, [&](const QString& t) { status = t; });
    time::setZeitDienste({});
    test::clickNode(*form, QStringLiteral("Personal"), QStringLiteral("URL"));
    // Put back right after the click and before the checks, so the empty services last for this
    // one build.
    time::registerTimeServices();
    // The area still has a result set, but one without rows.
    EXPECT_EQ(area.rows()->rowCount(), 0);
    EXPECT_EQ(status, QStringLiteral("Die Funktion „checkurlaub“ ist nicht verfügbar."));
}

// Creates the tests above for each engine and names each run after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, StockAndAbsenceWindowTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
