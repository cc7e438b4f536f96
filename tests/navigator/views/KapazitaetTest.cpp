/*
 * Tests the weekly capacity overview, an HTML page of work groups, workers and their positions.
 * The KapazitaetSeite tests cover the parts that need no database: bar widths, template filling,
 * link parsing and fold state. The KapazitaetTest cases load week 1 of 2025 from a few rows,
 * combine it with the fold state and the shipped templates into a page, and search that page or
 * the view showing it. The capacity comes from a replaceable routine in PlanungDienste, which the
 * fixture sets before and clears after each test.
 */
#include "tests/navigator/services/NavTenant.h"
#include "tests/navigator/ListWindowSteps.h"

#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "production/planning/PlanungDienste.h"
#include "navigator/views/KapazitaetDaten.h"
#include "navigator/views/KapazitaetFalten.h"
#include "navigator/views/KapazitaetSeite.h"
#include "navigator/views/forms/KapazitaetView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>

using namespace mivo;
using namespace mivo::navigator::views;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

TEST(KapazitaetSeite, BarSegments) {
    struct Case {
        const char* name;
        // Capacity, booked hours and planned hours, then the scale in pixels per hour.
        double soll, ist, geplant, faktor;
        // In the order green, red, blue, grey. First case, at 5 pixels per hour: 10 booked hours
        // are 50 green, the 25 - 10 still planned are 75 blue, the 40 - 25 left free are 75 grey,
        // and nothing is red.
        Balken expected;
    } cases[] = {
        {"free capacity left", 40, 10, 25, 5, {50, 0, 75, 75}},
        {"no capacity: booked and planned again in red", 0, 2, 5, 10, {20, 50, 30, 0}},
        {"booked beyond the plan", 10, 12, 4, 10, {120, 20, 0, 0}},
        {"every capacity 0", 0, 3, 4, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Red is the amount by which the larger of booked and planned exceeds the capacity: (5 -
        // 0) x 10 = 50 in the second case, (12 - 10) x 10 = 20 in the third. Blue does not go
        // below 0 when more is booked than planned, as with 12 against 4.
        const Balken b = balken(c.soll, c.ist, c.geplant, c.faktor);
        EXPECT_EQ(std::tie(b.gruen, b.rot, b.blau, b.grau), std::tie(c.expected.gruen, c.expected.rot, c.expected.blau, c.expected.grau))
            << c.name;
    }
    // A bar whose widths are all 0 gives no HTML at all, not even its borders.
    EXPECT_EQ(balkenHtml({}), QString());
    const QString bar = balkenHtml({20, 50, 30, 0});
    EXPECT_LT(bar.indexOf(t("gruen.gif")), bar.indexOf(t("rot.gif")));
    EXPECT_LT(bar.indexOf(t("rot.gif")), bar.indexOf(t("blau.gif")));
    // Three coloured parts have four borders, counting both ends; the grey part of width 0 adds
    // neither a picture nor a border.
    EXPECT_EQ(bar.count(t("grenze.gif")), 4);
    EXPECT_FALSE(bar.contains(t("grau.gif")));
}

// Placeholders are names only: a value is not read again, an unknown name stays as it stands.
TEST(KapazitaetSeite, TemplatesHoldNamesOnly) {
    // The value of inhalt1 looks like a placeholder itself. It must reach the page unchanged
    // although inhalt2 is known, so the filling may not run over its own output. INHALT2 below
    // shows that names match without regard to case.
    const QHash<QString, QString> values{{t("inhalt1"), t("<<inhalt2>>")}, {t("inhalt2"), t("zwei")}};
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<td><<inhalt1>></td><td><<inhalt2>></td>", "<td><<inhalt2>></td><td>zwei</td>"},
        {"<<unbekannt>> <<INHALT2>>", "<<unbekannt>> zwei"},
        {"<<shell('rm -rf /')>>", "<<shell('rm -rf /')>>"},
        {"ohne", "ohne"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vorlageFuellen(t(c.in), values), t(c.out)) << c.in;
}

TEST(KapazitaetSeite, LinkActions) {
    struct Case {
        const char* link;
        // When this is false, art, a and b are not compared.
        bool runs;
        Seitenaktion::Art art;
        // An action with a single argument leaves b at 0.
        qint64 a, b;
    } cases[] = {
        {"Tessavorn:kapadetails(3)", true, Seitenaktion::Gruppe, 3, 0},
        {"tessavorn:kapadetails2(3,17)", true, Seitenaktion::Werker, 3, 17},
        {"Tessavorn: position(15)", true, Seitenaktion::Position, 15, 0},
        {"Tessavorn:position(15) sofort", false, {}, 0, 0},
        {"Tessavorn:position(-15)", false, {}, 0, 0},
        {"Tessavorn:position(99999999999)", false, {}, 0, 0},
        {"Tessavorn:kapadetails2(3)", false, {}, 0, 0},
        {"Tessavorn:kapadetails(3,4)", false, {}, 0, 0},
        {"Tessavorn:loeschen(3)", false, {}, 0, 0},
        {"http://kapadetails(3)", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        // The whole link has to fit. A small first letter in the scheme and a blank after the
        // colon are accepted; trailing words, a minus sign, too large a number, a wrong count of
        // arguments, an unknown name or another scheme give no action.
        const std::optional<Seitenaktion> s = seitenaktion(t(c.link));
        ASSERT_EQ(s.has_value(), c.runs) << c.link;
        if (s) {
            EXPECT_EQ(std::tie(s->art, s->a, s->b), std::tie(c.art, c.a, c.b)) << c.link;
        }
    }
    // What the link builders write into the page must be understood by the parser that receives
    // the click.
    EXPECT_EQ(seitenaktion(gruppenLink(4))->a, 4);
    EXPECT_EQ(seitenaktion(werkerLink(4, 9))->b, 9);
    EXPECT_EQ(seitenaktion(positionsLink(15))->art, Seitenaktion::Position);
}

TEST(KapazitaetSeite, FoldState) {
    Kapazitaetsfalten f;
    // Each call switches the state, so the second one closes the group again.
    f.kapadetails(3);
    EXPECT_TRUE(f.offen(3));
    f.kapadetails(3);
    EXPECT_FALSE(f.offen(3));
    // Groups 101 and 0 are not accepted and simply stay closed. The same holds for a worker of
    // group 101 further down.
    f.kapadetails(101);
    EXPECT_FALSE(f.offen(101));
    f.kapadetails(0);
    EXPECT_FALSE(f.offen(0));
    // A worker is open in one group only, so group 4 is unaffected. The worker id may be far
    // larger than the group ids accepted.
    f.kapadetails2(3, 500000);
    EXPECT_TRUE(f.offen(3, 500000));
    EXPECT_FALSE(f.offen(4, 500000));
    f.kapadetails2(101, 5);
    EXPECT_FALSE(f.offen(101, 5));
}

// Two groups in week 1 of 2025 (30 December 2024 to 5 January 2025): "Laser" with worker 10,
// "Montage" without workers but with a booking and a plan of its work step.
class KapazitaetTest : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"kapagrp", "person", "istzeit", "arbeitszeitist", "tagplan", "arbeitsschritte", "auftrag", "auftragdetail"});
        // The angle brackets in the second name let a later test see that names are escaped in the
        // page.
        db->exec(t("INSERT INTO kapagrp (kgr_nid, kgr_cbez) VALUES (1, 'Laser'), (2, 'Montage <Halle>')"));
        db->exec(t("INSERT INTO person (per_nid, per_cnachname, per_cvorname, per_nkgrid) VALUES (10, 'Berg', 'Anna', 1), (11, 'Dorn', 'Carl', 2)"));
        db->exec(t("INSERT INTO arbeitsschritte (arb_nid, arb_cbez, arb_nkgrid) VALUES (1, 'Lasern', 1), (2, 'Schweißen', 2)"));
        db->exec(t("INSERT INTO auftrag (auf_nid, auf_cfaufnr) VALUES (5, 'AU-5')"));
        db->exec(t("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos) VALUES (51, 5, '1'), (52, 5, '2')"));
        // Anna: 8 h planned for the laser on the 30th, booked 3 h there and 1 h on position 2
        // without a plan; Carl (Montage): 2 h booked, 5 h planned.
        plan(1, QDate(2024, 12, 30), 51, 1, 480, 10);
        plan(2, QDate(2025, 1, 2), 51, 2, 300, 11);
        // The bookings are written without a date; each points to one of these day rows, which
        // holds the worker and the date.
        day(1, 10, QDate(2024, 12, 30));
        day(2, 11, QDate(2025, 1, 2));
        booking(1, 1, 10, 51, 1, 3);
        booking(2, 1, 10, 52, 1, 1);
        booking(3, 2, 11, 51, 2, 2);
        production::planning::PlanungDienste d;
        // Worker 10 gets 40 hours less 8, which the page counts as a capacity of 32. There is no
        // line for group 2, so its capacity is 0 although worker 11 is assigned to it.
        d.kapazitaet = [this](db::Database&, int kw, int jahr, qint64) {
            asked = {kw, jahr};
            return std::vector<production::planning::Kapazitaetszeile>{{1, 10, 40, 8}};
        };
        production::planning::setPlanungDienste(d);
    }
    // The routine holds this and writes to asked, so it has to be removed while the fixture still
    // exists.
    void TearDown() override {
        production::planning::setPlanungDienste({});
        NavTenant::TearDown();
    }
    // Takes the time in minutes, while the page counts hours: 480 becomes 8. id + 100 gives each
    // row a different tag_nsolid.
    void plan(qint64 id, const QDate& date, qint64 position, qint64 step, double minutes, qint64 worker) {
        db->exec(t("INSERT INTO tagplan (tag_nid, tag_dfert, tag_nadtid, tag_narbid, tag_nsolid, tag_naufid, tag_nplaid, tag_nsoll2, tag_nperid1) "
                   "VALUES (?, ?, ?, ?, ?, 5, 1, ?, ?)"),
                 {id, date, position, step, id + 100, minutes, worker});
    }
    void day(qint64 id, qint64 person, const QDate& date) {
        db->exec(t("INSERT INTO arbeitszeitist (azi_nid, azi_nperid, azi_ddatum) VALUES (?, ?, ?)"), {id, person, date});
    }
    // Takes hours, unlike plan(). dayId must be the id of a row written by day().
    void booking(qint64 id, qint64 dayId, qint64 person, qint64 position, qint64 step, double hours) {
        db->exec(t("INSERT INTO istzeit (ist_nid, ist_naziid, ist_nperid, ist_nadtid, ist_naufid, ist_narbid, ist_nte) VALUES (?, ?, ?, ?, 5, ?, ?)"),
                 {id, dayId, person, position, step, hours});
    }
    // The week and year for which the routine was last asked.
    std::pair<int, int> asked;
    // Cuts out the table row around the first occurrence of label, so that a number is searched in
    // one row and not in the whole page. The opening tag is searched backwards from the label, the
    // closing one forwards; a missing label gives an empty string.
    static QString lineOf(const QString& html, const QString& label) {
        const qsizetype at = html.indexOf(label);
        if (at < 0)
            return {};
        const qsizetype from = html.lastIndexOf(t("<tr"), at);
        return html.mid(from, html.indexOf(t("</tr>"), at) - from);
    }
    // Loads the week afresh each time, so the pages of one test differ only by what falten has
    // open.
    std::optional<QString> page(const Kapazitaetsfalten& falten) {
        const QString dir = t(MIVO_SHIPPED_HTML "/kapazität");
        return kapazitaetsseite(kapazitaetLaden(*db, 1, 2025), falten, vorlageLesen(dir + t("/table.htm")), vorlageLesen(dir + t("/index.htm")));
    }
};

// ISO week 1 of 2025 starts on Monday, 30 December 2024. A filter on the calendar year would lose
// the first plan row and two of the three bookings.
TEST_P(KapazitaetTest, WeekAcrossTheTurnOfTheYear) {
    const Kapazitaetswoche w = kapazitaetLaden(*db, 1, 2025);
    EXPECT_EQ(asked, std::pair(1, 2025));
    ASSERT_EQ(w.gruppen.size(), 2u);
    EXPECT_EQ(w.gruppen[0].soll, 32);
    EXPECT_EQ(w.gruppen[1].soll, 0);
    ASSERT_EQ(w.buchungen.size(), 3u);  // the 30th of December belongs to the week
    // Two plan rows and the unplanned booking of position 2 with 0 hours.
    ASSERT_EQ(w.plan.size(), 3u);
    // The row added for the unplanned booking stands behind the two read from tagplan.
    EXPECT_EQ(w.plan[2].position, 52);
    EXPECT_EQ(w.plan[2].stunden, 0);
    EXPECT_EQ(w.plan[2].gruppe, 1);
}

TEST_P(KapazitaetTest, GroupsWorkersAndPlanRows) {
    Kapazitaetsfalten falten;
    std::optional<QString> html = page(falten);
    ASSERT_TRUE(html);
    // Laser: 32 h, 4 h booked, 8 h planned; the scale's full width is 32 h.
    const QString laser = lineOf(*html, t("Laser"));
    EXPECT_TRUE(laser.contains(t("plus.gif")));
    // The 4 booked hours are the 3 and 1 of worker 10, so the booking without a plan counts as
    // well.
    EXPECT_TRUE(laser.contains(t("32,00")) && laser.contains(t("4,00")) && laser.contains(t("8,00")));
    EXPECT_TRUE(laser.contains(t("Tessavorn:kapadetails(1)")));
    // Montage, escaped, without workers: capacity 0, 2 h green and 3 h blue, 5 h red.
    const QString montage = lineOf(*html, t("Montage &lt;Halle&gt;"));
    ASSERT_FALSE(montage.isEmpty());
    EXPECT_FALSE(montage.contains(t("plus.gif")));
    EXPECT_TRUE(montage.contains(t("(0)")));
    EXPECT_TRUE(montage.contains(t("src=\"gruen.gif\" width=\"13\"")));  // 2 h x 200 / 32
    // The scale is 200 / 32 = 6.25 pixels per hour: 3 hours are 18.75, rounded to 19, and the 5
    // red hours below are 31.25, rounded to 31.
    EXPECT_TRUE(montage.contains(t("src=\"blau.gif\" width=\"19\"")));
    EXPECT_TRUE(montage.contains(t("src=\"rot.gif\" width=\"31\"")));
    // The group is still closed, so none of its workers may appear.
    EXPECT_FALSE(html->contains(t("Berg")));

    falten.kapadetails(1);
    html = page(falten);
    const QString anna = lineOf(*html, t("Berg, Anna"));
    ASSERT_FALSE(anna.isEmpty());
    EXPECT_TRUE(html->contains(t("Tessavorn:kapadetails2(1,10)")));
    // The row repeats the sums of the group, because worker 10 alone makes up its capacity,
    // bookings and plan.
    EXPECT_TRUE(anna.contains(t("32,00")) && anna.contains(t("4,00")) && anna.contains(t("8,00")));
    falten.kapadetails2(1, 10);
    html = page(falten);
    // Position 2 was booked without a plan row: listed with 0 planned hours.
    const QString pos2 = lineOf(*html, t("Tessavorn:position(52)"));
    ASSERT_FALSE(pos2.isEmpty());
    EXPECT_TRUE(pos2.contains(t("1,00")) && pos2.contains(t("0,00")));
    EXPECT_TRUE(html->contains(t("30.12.2024")));
    // The same worker is not opened in another group.
    EXPECT_FALSE(falten.offen(2, 10));
}

TEST_P(KapazitaetTest, EveryCapacityZeroGivesEmptyBars) {
    production::planning::PlanungDienste d;
    // The routine still names a worker, but no group has any capacity to scale the bars by. The
    // page must be built all the same and just leaves the bars out.
    d.kapazitaet = [](db::Database&, int, int, qint64) { return std::vector<production::planning::Kapazitaetszeile>{{1, 10, 0, 0}}; };
    production::planning::setPlanungDienste(d);
    const std::optional<QString> html = page({});
    ASSERT_TRUE(html);
    EXPECT_FALSE(html->contains(t("gruen.gif")));
    EXPECT_FALSE(html->contains(t("grenze.gif")));
}

// The page in the list area: links followed here, templates copied into the temporary folder,
// missing templates leave the page as it was.
TEST_P(KapazitaetTest, PageInTheListArea) {
    // program starts empty, so the first refresh finds no templates there.
    QTemporaryDir program, temp;
    frame::appContext().paths.cdefpath = program.path();
    frame::appContext().paths.ctempdir = temp.path();
    navigator::lists::ListRequest r;
    r.db = db.get();
    r.typeCode = -9778;
    r.registryForm = t("kapazitaet");
    // 1 January 2025 is a Wednesday in week 1, the week filled by SetUp().
    r.date = QDate(2025, 1, 1);
    ViewRequest vr;
    vr.list = &r;
    navigator::views::registerListViews();
    const ViewEntry* entry = viewFor(vr);
    ASSERT_TRUE(entry && entry->name == u"kapazitaet");
    // Declared after r and vr, so the view is destroyed before the request it was given.
    std::unique_ptr<KapazitaetView> view(static_cast<KapazitaetView*>(entry->make(nullptr)));
    view->resize(1100, 700);
    view->show();
    view->refresh(vr);
    EXPECT_TRUE(view->browser()->toPlainText().isEmpty());  // no templates: no page, no message

    const QString shipped = t(MIVO_SHIPPED_HTML "/kapazität");
    QDir().mkpath(program.filePath(t("html/kapazität")));
    // The templates arrive while the view already exists, so the next refresh must look for them
    // again.
    for (const QString& f : QDir(shipped).entryList(QDir::Files))
        QFile::copy(QDir(shipped).filePath(f), program.filePath(t("html/kapazität/") + f));
    view->refresh(vr);
    EXPECT_EQ(view->kw(), 1);
    EXPECT_EQ(view->jahr(), 2025);
    EXPECT_TRUE(view->browser()->toPlainText().contains(t("Laser")));
    EXPECT_TRUE(QFile::exists(QDir(temp.path()).filePath(t("gruen.gif"))));
    EXPECT_TRUE(QFile::exists(QDir(temp.path()).filePath(t("index.htm"))));
    view->folgen(QUrl(t("Tessavorn:kapadetails(1)")));
    EXPECT_TRUE(view->browser()->toPlainText().contains(t("Berg, Anna")));
    const QString opened = view->browser()->toHtml();
    // Taking the picture opens worker 10 and then closes it with the same link, because the page
    // is compared with opened right afterwards.
    if (const QString dir = qEnvironmentVariable("MIVO_VIEW_SHOTS"); !dir.isEmpty()) {
        view->folgen(QUrl(t("Tessavorn:kapadetails2(1,10)")));
        QApplication::processEvents();
        QDir().mkpath(dir);
        view->grab().save(QDir(dir).filePath(t("kapazitaet.png")));
        view->folgen(QUrl(t("Tessavorn:kapadetails2(1,10)")));
    }
    // The extra words make the link invalid, so nothing switches and the HTML stays identical.
    // Without them the same link closes the group.
    view->folgen(QUrl(t("Tessavorn:kapadetails(1) und mehr")));
    EXPECT_EQ(view->browser()->toHtml(), opened);
    view->folgen(QUrl(t("Tessavorn:kapadetails(1)")));
    EXPECT_FALSE(view->browser()->toPlainText().contains(t("Berg, Anna")));

    std::vector<nav::EntryFormCall> calls;
    // The handler holds the local calls by reference. It is therefore unregistered right after the
    // link is followed, before an ASSERT could leave the test.
    nav::registerEntryForm(t("position"), [&](const nav::EntryFormCall& c) {
        calls.push_back(c);
        return true;
    });
    view->folgen(QUrl(t("Tessavorn: position(15)")));
    nav::unregisterEntryForm(t("position"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (QVariantList{qint64(15)}));

    // Without the capacity routine the page says so and counts no capacity.
    production::planning::setPlanungDienste({});
    // Goes one week forward, from 1 to 2, and builds the page without the routine.
    view->woche(1);
    auto* note = view->findChild<QLabel*>(t("hinweis"));
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), nav::notAvailableText(t("Kapazitätsberechnung")));
    EXPECT_EQ(view->kw(), 2);
}

// The registry row under "Produktion" shows the overview in place of the list.
TEST_P(KapazitaetTest, ReachedFromTheProductionGroup) {
    frame::appContext().user.nuserlogin = 1;
    // SetUp() of this fixture does not register the views, so it is done here before the window
    // needs one.
    navigator::views::registerListViews();
    navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
    {
        // The window has a block of its own so that it is gone before the list builder is reset.
        navigator::Hauptfrm window(*db, QStringLiteral(MIVO_SHIPPED_MENUBAUM));
        window.show();
        test::clickNode(window.haupt(), t("Produktion"), t("KAPU"));
        EXPECT_TRUE(qobject_cast<KapazitaetView*>(window.haupt().shownView()));
    }
    navigator::setListBuilder({});
}

INSTANTIATE_TEST_SUITE_P(Engines, KapazitaetTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
