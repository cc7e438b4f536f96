// The time plan and the worker choice in the list window: the shipped registry's node shows the
// chart in place of the list; a tick in the worker choice's detail grid assigns, an untick parks,
// a tick again takes the parked day plan back.
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"
#include "navigator/DetailArea.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/PeriodBox.h"
#include "navigator/lists/DetailSource.h"
#include "navigator/views/forms/ZeitenplanView.h"

#include <QDateEdit>
#include <QLabel>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace mivo;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

class ZeitenplanFenster : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"auftrag", "auftragdetail", "adrmatch", "person", "tagplan", "istzeit", "arbeitsschritte",
                                       "sollzeit", "mengeneinheit", "columnsort", "kennzeichen", "papierkorb", "berechtigungen"});
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        navigator::views::registerListViews();
        db->exec(u("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid) VALUES (1, 11, 'AU-1', 0)"));
        db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge) VALUES (100, 1, '1', 2)"));
        for (int p = 11; p <= 12; ++p)
            db->exec(u("INSERT INTO person (per_nid, per_cname, per_cnachname) VALUES (?, ?, ?)"), {p, u("W%1").arg(p), u("Werker %1").arg(p)});
        db->exec(u("INSERT INTO tagplan (tag_nid, tag_nadtid, tag_dfert, tag_nperid1, tag_nsoll2) VALUES (900, 100, ?, 12, 60)"),
                 {QDate::currentDate()});
    }
    void TearDown() override {
        navigator::setListBuilder({});
        navigator::lists::setDetailBuilder({});
        NavTenant::TearDown();
    }
    std::pair<qint64, qint64> plan(qint64 id) {
        QSqlQuery q = db->exec(u("SELECT tag_nadtid, tag_nperid1 FROM tagplan WHERE tag_nid = ?"), {id});
        return q.next() ? std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()} : std::pair<qint64, qint64>{0, 0};
    }
};

TEST_P(ZeitenplanFenster, TheRegistryNodeShowsTheChartInPlaceOfTheList) {
    const std::vector<nav::MenuBaumRow> registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 800);
    form.show();
    test::clickNode(form, u("Produktion"), u("ZEITP"));
    auto* view = form.viewArea()->findChild<navigator::views::ZeitenplanView*>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(form.viewArea()->isVisible());
    EXPECT_FALSE(form.listGrid()->isVisible());
    ASSERT_EQ(view->plan().zeilen.size(), 1u) << view->findChild<QLabel*>(u("zeitenplanHinweis"))->text().toStdString();
    EXPECT_TRUE(view->findChild<QScrollBar*>(u("slider2")));
    // The working date is chosen in the date picker; a new date lists the plan from there.
    QDateEdit* datum = form.periodBox()->datumswahl();
    ASSERT_TRUE(datum->isVisible());
    datum->setDate(QDate::currentDate().addDays(1));
    EXPECT_TRUE(view->plan().zeilen.empty()) << "the day plan of today lies before the new first day";
}

TEST_P(ZeitenplanFenster, TicksInTheWorkerChoiceAssignAndPark) {
    nav::MenuBaumRow gruppe;
    gruppe.key = u("PRODUKTION");
    gruppe.text = u("Produktion");
    gruppe.csystem = u("1111");
    nav::MenuBaumRow wahl;
    wahl.key = u("WERKERWAHL");
    wahl.parent = gruppe.key;
    wahl.text = u("Werker zuweisen");
    wahl.nstatus = -9599;
    wahl.table = u("auftragdetail");
    wahl.katfield = u("adt_nid");
    wahl.csystem = u("1111");
    // The worker choice: every person, ticked where a day plan of the position names them first.
    navigator::lists::setDetailBuilder([this](const navigator::lists::DetailRequest& r) -> std::optional<navigator::lists::ResultSet> {
        if (r.typeCode != -9599)
            return std::nullopt;
        using K = navigator::lists::ColumnKind;
        navigator::lists::ResultSet rows({u("auswahl"), u("Name"), u("per_nid"), u("tag_nid")}, {K::Logical, K::Text, K::Integer, K::Integer}, 2);
        rows.setRows(navigator::lists::ResultSet::fetch(
            *db,
            {u("SELECT t.tag_nid IS NOT NULL, p.per_cnachname, p.per_nid, COALESCE(t.tag_nid, 0) FROM person p LEFT JOIN tagplan t ON "
               "t.tag_nperid1 = p.per_nid AND t.tag_nadtid = ? ORDER BY p.per_cname"),
             {r.list->id(r.row)}},
            {K::Logical, K::Text, K::Integer, K::Integer}));
        return rows;
    });
    navigator::MainForm form(*db, {gruppe, wahl}, 0);
    form.resize(1400, 800);
    form.show();
    test::clickNode(form, u("Produktion"), u("WERKERWAHL"));
    navigator::DetailArea& detail = navigator::ListArea::of(form).detail();
    ASSERT_TRUE(detail.model());
    ASSERT_EQ(detail.model()->rowCount(), 2);
    detail.model()->setTicked({12});  // the grid's own ticks as the builder gave them
    const auto haken = [&](int row, bool an) {
        detail.model()->setData(detail.model()->index(row, 0), an ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    };
    const auto anzahl = [&] { return db->scalar(u("SELECT COUNT(*) FROM tagplan")).toInt(); };
    // Person 11 has no day plan: a tick appends one, an untick parks it, a tick takes it back.
    haken(0, true);
    ASSERT_EQ(anzahl(), 2);
    const qint64 neu = db->scalar(u("SELECT MAX(tag_nid) FROM tagplan WHERE tag_nid <> 900")).toLongLong();
    EXPECT_EQ(plan(neu), (std::pair<qint64, qint64>{100, 11}));
    haken(0, false);
    EXPECT_EQ(plan(neu), (std::pair<qint64, qint64>{-100, -11}));
    haken(0, true);
    EXPECT_EQ(plan(neu), (std::pair<qint64, qint64>{100, 11}));
    EXPECT_EQ(anzahl(), 2);
    // Person 12's own day plan is parked by the untick.
    haken(1, false);
    EXPECT_EQ(plan(900), (std::pair<qint64, qint64>{-100, -12}));
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeitenplanFenster, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
