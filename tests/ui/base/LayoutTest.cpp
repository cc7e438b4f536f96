/*
 * Checks what is remembered about the look of forms and grids, and how forms adapt to the screen.
 * Form geometry and grid columns are stored in tables by user, form and type code; the tests open
 * a second form or grid with the same or another key to see what comes back. Calculations such as
 * clamping and the scale factor run as plain tests without a database. The last tests work on the
 * grid's model over a cursor, with edits, ticks, colours and a current row that both sides share.
 */
#include "SampleEntryForm.h"
#include "UiFixture.h"

#include "platform/db/DataSession.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CtlResize.h"
#include "ui/base/FormGeometryStore.h"

#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

namespace mivo::test {
namespace {

class LayoutTest : public UiTenant {
protected:
    // Opens a plain form for the user and type code, lets the test act on it, closes it.
    QRect openAndClose(int user, int typeCode, const std::function<void(ui::StandardForm&)>& act = {}) {
        // Set before the form is created, since the geometry is looked up for the user in the
        // context.
        frame::appContext().user.nuserlogin = user;
        ui::FormSetup s = setupFor(*ws1);
        s.typeCode = typeCode;
        ui::StandardForm form(s);
        // The size is set before show(), so a stored geometry has to be applied after this point
        // to win over it.
        form.resize(300, 200);
        form.show();
        // Taken before act() runs, so the caller gets what the form restored, not what the test
        // then did to it.
        const QRect shown = form.geometry();
        if (act)
            act(form);
        form.close();
        return shown;
    }
};

TEST_P(LayoutTest, GeometryIsRestoredPerUserAndTypeCodeWhileTheSettingIsOn) {
    setWorkstationSetting(QStringLiteral("formsize"), QStringLiteral("1"));
    const QRect stored(40, 50, 420, 310);
    openAndClose(kUser, 5, [&](ui::StandardForm& f) { f.setGeometry(stored); });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM formsize WHERE for_nperid = ? AND for_nstatus = 5 AND for_cform = ?"),
                     {kUser, QStringLiteral("zahlung")}).toInt(), 1);

    EXPECT_EQ(openAndClose(kUser, 5), stored);
    EXPECT_NE(openAndClose(kUser + 1, 5).size(), stored.size());  // another user
    EXPECT_NE(openAndClose(kUser, 6).size(), stored.size());      // another type code
    // Closing again replaces the row instead of adding one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM formsize WHERE for_nperid = ? AND for_nstatus = 5"), {kUser}).toInt(), 1);
}

TEST_P(LayoutTest, GeometryIsNeitherKeptNorRestoredWhileTheSettingIsOff) {
    // Written through the store directly, so that a row for exactly this form exists although the
    // test does not turn the setting on.
    ui::FormGeometryStore(*ws1->db).save(kUser, QStringLiteral("zahlung"), 0, QRect(10, 10, 640, 480));
    EXPECT_NE(openAndClose(kUser, 0).size(), QSize(640, 480));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM formsize")).toInt(), 1);
}

TEST_P(LayoutTest, AStoredGeometryOffTheScreenComesBackOnIt) {
    setWorkstationSetting(QStringLiteral("formsize"), QStringLiteral("1"));
    ui::FormGeometryStore(*ws1->db).save(kUser, QStringLiteral("zahlung"), 0, QRect(20000, -5000, 300, 200));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect shown = openAndClose(kUser, 0);
    EXPECT_TRUE(available.contains(shown)) << shown.x() << "," << shown.y();
    EXPECT_EQ(shown.size(), QSize(300, 200));
}

TEST(ClampToScreen, MovesAndShrinksIntoTheAvailableArea) {
    const QRect screen(0, 0, 1920, 1040);
    EXPECT_EQ(ui::clampToScreen(QRect(100, 100, 800, 600), screen), QRect(100, 100, 800, 600));
    // The right and bottom edges are pulled in: 1920 - 800 = 1120 and 1040 - 600 = 440.
    EXPECT_EQ(ui::clampToScreen(QRect(3000, 2000, 800, 600), screen), QRect(1120, 440, 800, 600));
    EXPECT_EQ(ui::clampToScreen(QRect(-500, -20, 800, 600), screen), QRect(0, 0, 800, 600));
    EXPECT_EQ(ui::clampToScreen(QRect(10, 10, 4000, 3000), screen), screen);
    // The area need not start at 0: x goes up to 1920, the left edge of this second screen, while
    // y = 10 already lies inside.
    EXPECT_EQ(ui::clampToScreen(QRect(10, 10, 800, 600), QRect(1920, 0, 1280, 1024)), QRect(1920, 10, 800, 600));
}

// The expected values fit a reference size of 1260x850, with the smaller ratio winning and 1.0 as
// the ceiling: 1024x768 gives 1024 / 1260 (about 0.81) rather than 768 / 850 (about 0.90), and
// 1600x680 gives 680 / 850 = 0.8. At 2560x600 the height would ask for less, but the width is past
// the limit. An empty size also gives 1.0.
TEST(CtlResize, ScalesOnlyScreensNarrowerThan1920) {
    const struct {
        QSize screen;
        double factor;
    } cases[] = {{{1920, 1080}, 1.0}, {{2560, 600}, 1.0}, {{1260, 850}, 1.0}, {{1024, 768}, 1024 / 1260.0},
                 {{1600, 680}, 0.8}, {{0, 0}, 1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ui::ctlresizeFactor(c.screen), c.factor) << c.screen.width() << "x" << c.screen.height();
}

TEST_P(LayoutTest, ResizeDoesNothingWhileTheSettingIsZero) {
    QWidget panel;
    auto* child = new QWidget(&panel);
    child->setGeometry(10, 20, 100, 50);
    EXPECT_DOUBLE_EQ(ui::ctlresize(&panel), 1.0);
    EXPECT_EQ(child->geometry(), QRect(10, 20, 100, 50));
    // Called directly, the scaling does not depend on the setting; position and size are both
    // halved.
    ui::scaleWidgets(&panel, 0.5);
    EXPECT_EQ(child->geometry(), QRect(5, 10, 50, 25));
}

class GridTest : public UiTenant {
protected:
    // Name and layout key are set before the record source, because the saved layout is already in
    // place when setRecordSource() returns. Callers open the table in the session first.
    std::unique_ptr<ui::BaseGrid> grid(db::DataSession& s, int user, int typeCode) {
        auto g = std::make_unique<ui::BaseGrid>();
        g->setObjectName(QStringLiteral("grdPos"));
        g->setLayoutKey({ws1->db.get(), QStringLiteral("zahlung"), typeCode, user});
        g->setRecordSource(s, QStringLiteral("auftragdetail"),
                           {{{}, QStringLiteral("adt_nid"), QStringLiteral("Nr"), false},
                            {{}, QStringLiteral("adt_ctext"), QStringLiteral("Text"), false},
                            {{}, QStringLiteral("adt_nzahid"), QStringLiteral("Zahlung"), false}});
        return g;
    }
    // Flattens a layout into comparable text: keys in the order shown, with a mark on hidden
    // columns. Widths are left out and checked separately.
    std::vector<QString> keys(const std::vector<ui::ColumnLayout>& l) {
        std::vector<QString> out;
        for (const auto& c : l)
            out.push_back(c.key + (c.visible ? QString() : QStringLiteral("(hidden)")));
        return out;
    }
};

TEST_P(GridTest, ColumnsAreRestoredPerUserAndTypeCode) {
    db::DataSession s(*ws1->db);
    s.openTable(QStringLiteral("auftragdetail"));
    std::vector<ui::ColumnLayout> arranged;
    {
        auto g = grid(s, kUser, 3);
        g->show();
        EXPECT_FALSE(g->lUserWidth());
        QHeaderView* h = g->horizontalHeader();
        // moveSection() counts by visible position, the two calls below by the column's fixed
        // index, so 1 still means Text after the move.
        h->moveSection(1, 0);      // Text first
        h->resizeSection(1, 177);  // Text wider
        h->setSectionHidden(2, true);
        arranged = g->currentLayout();
        g->saveColumns();
    }
    const std::vector<QString> expected{QStringLiteral("adt_ctext"), QStringLiteral("adt_nid"),
                                        QStringLiteral("adt_nzahid(hidden)")};
    EXPECT_EQ(keys(arranged), expected);

    auto same = grid(s, kUser, 3);
    EXPECT_EQ(keys(same->currentLayout()), expected);
    EXPECT_EQ(same->horizontalHeader()->sectionSize(1), 177);
    EXPECT_TRUE(same->lUserWidth());

    const std::vector<QString> fresh{QStringLiteral("adt_nid"), QStringLiteral("adt_ctext"), QStringLiteral("adt_nzahid")};
    EXPECT_EQ(keys(grid(s, kUser + 1, 3)->currentLayout()), fresh);
    EXPECT_EQ(keys(grid(s, kUser, 4)->currentLayout()), fresh);

    // Same key as the saved layout, but with lSortable off the stored columns are ignored. Built
    // by hand because grid() gives no chance to clear the flag before the record source is set.
    auto unsorted = std::make_unique<ui::BaseGrid>();
    unsorted->setObjectName(QStringLiteral("grdPos"));
    unsorted->lSortable = false;
    unsorted->setLayoutKey({ws1->db.get(), QStringLiteral("zahlung"), 3, kUser});
    unsorted->setRecordSource(s, QStringLiteral("auftragdetail"),
                              {{{}, QStringLiteral("adt_nid"), {}, false}, {{}, QStringLiteral("adt_ctext"), {}, false},
                               {{}, QStringLiteral("adt_nzahid"), {}, false}});
    EXPECT_EQ(keys(unsorted->currentLayout()), fresh);
}

// The navigator switches the list's type: each type keeps its own columns while lsortbytyp
// is on; off, every type shares one layout.
TEST_P(GridTest, SwitchingTheTypeSavesAndRestoresTheColumnsOfEachType) {
    db::DataSession s(*ws1->db);
    s.openTable(QStringLiteral("auftragdetail"));
    const std::vector<QString> fresh{QStringLiteral("adt_nid"), QStringLiteral("adt_ctext"), QStringLiteral("adt_nzahid")};
    const std::vector<QString> textFirst{QStringLiteral("adt_ctext"), QStringLiteral("adt_nid"), QStringLiteral("adt_nzahid")};
    for (const bool perType : {true, false}) {
        SCOPED_TRACE(perType ? "per type" : "shared");
        // Without this, the second round would start from the layouts that the first one stored.
        ws1->db->exec(QStringLiteral("DELETE FROM columnsort"));
        auto g = grid(s, kUser, 1);
        g->lsortbytyp = perType;
        // grid() has already set up the columns with the flag's initial value, so they are rebuilt
        // after it changes.
        g->rebuilt();
        g->show();
        g->horizontalHeader()->moveSection(1, 0);  // type 1: Text first
        g->switchTypeCode(2);                       // saved under type 1 (or shared)
        // Per type, type 2 has nothing stored yet and shows the source order; shared, it takes
        // over the layout just left.
        EXPECT_EQ(keys(g->currentLayout()), perType ? fresh : textFirst);
        g->horizontalHeader()->setSectionHidden(2, true);  // type 2: without Zahlung
        g->switchTypeCode(1);
        const std::vector<QString> textFirstWithoutZahlung{QStringLiteral("adt_ctext"), QStringLiteral("adt_nid"),
                                                           QStringLiteral("adt_nzahid(hidden)")};
        // Hiding Zahlung was stored under type 2, so type 1 still shows it; with a shared layout
        // the column stays hidden here too.
        EXPECT_EQ(keys(g->currentLayout()), perType ? textFirst : textFirstWithoutZahlung);
        g->switchTypeCode(2);
        EXPECT_EQ(keys(g->currentLayout()).back(), QStringLiteral("adt_nzahid(hidden)"));
        const int stored = scalar(QStringLiteral("SELECT COUNT(DISTINCT col_ntyp) FROM columnsort")).toInt();
        EXPECT_EQ(stored, perType ? 2 : 1);
    }
}

TEST(NavigatorGridSort, OnlyTheListGridUnderTheSettingKeepsColumns) {
    struct Case {
        bool setting, detail, sortable;
    };
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}, Case{false, true, false}}) {
        ui::BaseGrid g(nullptr, false);
        // Both flags come out on only when the setting is on and the grid is not a detail grid.
        ui::setNavigatorGridSort(g, c.setting, c.detail);
        EXPECT_EQ(g.lSortable, c.sortable) << c.setting << c.detail;
        EXPECT_EQ(g.lsortbytyp, c.sortable) << c.setting << c.detail;
    }
}

TEST_P(GridTest, BeautifyShowsUnderscoresAsBlanks) {
    db::DataSession s(*ws1->db);
    s.openTable(QStringLiteral("auftragdetail"));
    ui::BaseGrid g(nullptr, true);
    g.setRecordSource(s, QStringLiteral("auftragdetail"),
                      {{{}, QStringLiteral("adt_nid"), QStringLiteral("lfd_nr"), false},
                       {{}, QStringLiteral("adt_ctext"), QStringLiteral("Text"), false}});
    g.Beautify();
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("lfd nr"));
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Text"));
    EXPECT_EQ(g.currentLayout().front().key, QStringLiteral("adt_nid")) << "the key stays";
}

TEST_P(GridTest, AGridOnAFormKeepsItsColumnsUnderTheFormAndTheUser) {
    {
        SampleEntryForm form(setupFor(*ws1), headId);
        form.grid->horizontalHeader()->resizeSection(0, 211);
        form.grid->saveColumns();
    }
    // The form supplies the layout key itself: its name is found in col_cform and the grid's
    // object name in col_cobject.
    EXPECT_EQ(scalar(QStringLiteral("SELECT col_nwidth FROM columnsort WHERE col_nperid = ? AND col_cform = ? AND col_cobject = ?"),
                     {kUser, QStringLiteral("zahlung"), QStringLiteral("grdPos")}).toInt(), 211);
    SampleEntryForm again(setupFor(*ws1), headId);
    EXPECT_EQ(again.grid->horizontalHeader()->sectionSize(0), 211);
    EXPECT_TRUE(again.grid->lUserWidth());
}

TEST_P(GridTest, EditsGoToTheBufferAndARefusedEntryKeepsTheValue) {
    db::DataSession s(*ws1->db);
    db::Cursor& c = s.openTable(QStringLiteral("auftragdetail"));
    c.first();
    auto g = grid(s, kUser, 0);
    QAbstractItemModel* m = g->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("Position 2"));

    EXPECT_TRUE(m->setData(m->index(1, 1), QStringLiteral("neu"), Qt::EditRole));
    EXPECT_EQ(c.value(1, c.fieldIndex(QStringLiteral("adt_ctext"))).toString(), QStringLiteral("neu"));
    EXPECT_TRUE(c.hasPendingChanges());

    // adt_nzahid holds a number, so the text is refused: setData() returns false, the old value
    // stays and one message is shown.
    EXPECT_FALSE(m->setData(m->index(0, 2), QStringLiteral("viele"), Qt::EditRole));
    EXPECT_EQ(c.value(0, c.fieldIndex(QStringLiteral("adt_nzahid"))).toInt(), headId);
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Bitte geben Sie eine gültige Zahl ein.")});

    // The grid's current row is the cursor's.
    g->setCurrentIndex(m->index(1, 0));
    EXPECT_EQ(c.position(), 1);
    // After the cursor is moved in code, syncToCursor() brings the grid along; the other
    // direction, above, needs no such call.
    c.go(0);
    g->syncToCursor();
    EXPECT_EQ(g->currentIndex().row(), 0);
}

TEST_P(GridTest, TickColumnAndDynamicColoursFollowTheRow) {
    db::DataSession s(*ws1->db);
    db::Cursor& c = s.openTable(QStringLiteral("zahlungen"));
    c.first();
    // The first row holds 100,50 and the appended one a small amount, so the colour rule below
    // hits only row 0 and the bold rule only row 1.
    c.append();
    c.setValue(QStringLiteral("zah_nbetrag"), db::Value::numeric(5, 2));
    ui::BaseGrid g;
    g.setRecordSource(s, QStringLiteral("zahlungen"),
                      {{QStringLiteral("tick"), QStringLiteral("zah_lbezahlt"), {}, true},
                       {{}, QStringLiteral("zah_nbetrag"), QStringLiteral("Betrag"), false}});
    // An invalid QColor() stands for no colour: the model then returns an empty variant for the
    // background.
    g.cursorModel()->dynamicBackColor = [](const db::Cursor& cur, int row) {
        return cur.value(row, cur.fieldIndex(QStringLiteral("zah_nbetrag"))).toDouble() > 100 ? QColor(Qt::red) : QColor();
    };
    g.cursorModel()->dynamicBold = [](const db::Cursor& cur, int row) { return cur.rowAt(row).appended; };
    QAbstractItemModel* m = g.model();
    EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(c.value(1, c.fieldIndex(QStringLiteral("zah_lbezahlt"))).toBool());
    EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m->data(m->index(1, 1), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(m->data(m->index(0, 1), Qt::FontRole).isValid());
    EXPECT_TRUE(m->data(m->index(1, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("100,50"));
}

// TEST_P cases run only through such a line, one for each fixture class; the plain TEST cases
// above run once, without an engine.
INSTANTIATE_TEST_SUITE_P(Engines, LayoutTest, ::testing::ValuesIn(engines()), EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, GridTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
