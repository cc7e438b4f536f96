// The time plan as the list area shows it: taken for its nodes, its drop-downs and scroll bar,
// drawn from the working-time models, opened by double click. With MIVO_VIEW_SHOTS set the
// three views are saved as pictures into that folder.
#include "frame/nav/EntryForms.h"
#include "tests/navigator/views/ZeitenplanFixture.h"
#include "time/Registration.h"
#include "navigator/views/forms/ZeitenplanView.h"

#include <QComboBox>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTest>

namespace mivo::navigator::views {
namespace {

// Adds working times, staff, orders, day plans, bookings and purchases to the base tenant. The
// expected values in the test are derived from these rows, so a changed id, date or worker here
// changes them too.
class ZeitenplanAnsicht : public Zeitenplandaten {
public:
    void SetUp() override {
        Zeitenplandaten::SetUp();
        test::createSchemaTables(*db, {"arbeitszeit", "arbeitszeitdetails", "feiertag", "schicht", "maschinen", "arbeitszeitist"});
        time::registerTimeServices();
        registerListViews();
        insert("arbeitszeit", {{"aze_nid", 1}, {"aze_cbez", u("Tagschicht")}});
        // From 07:00 to 16:00 less the half-hour break gives the 8.5 hours. The start matters to
        // the test: the first box is expected at 07:00.
        insert("arbeitszeitdetails", {{"azd_nid", 1}, {"azd_nazeid", 1}, {"azd_nwotag", 8}, {"azd_cvon", u("07:00")},
                                      {"azd_cbis", u("16:00")}, {"azd_nstunden", 8.5}, {"azd_cpause1", u("12:00-12:30")}});
        const char* namen[][2] = {{"Anna", "Berg"}, {"Bernd", "Clausen"}, {"Carla", "Dorn"}, {"Dieter", "Esch"}};
        for (int i = 0; i < 4; ++i)
            insert("person", {{"per_nid", 11 + i}, {"per_cname", u(namen[i][1])}, {"per_cvorname", u(namen[i][0])},
                              {"per_cnachname", u(namen[i][1])}, {"per_nazeid", 1}});
        insert("arbeitsschritte", {{"arb_nid", 1}, {"arb_cbez", u("Sägen")}});
        insert("arbeitsschritte", {{"arb_nid", 2}, {"arb_cbez", u("Schweißen")}});
        insert("arbeitsschritte", {{"arb_nid", 3}, {"arb_cbez", u("Lackieren")}});
        // Six orders of one week from Monday the 8th; the first worker of each step owns its box.
        const char* kunden[] = {"Alpha Metall", "Bau Krause", "Cramer", "Dietz Anlagen", "Eckert", "Fink"};
        for (int o = 0; o < 6; ++o) {
            // Makes orders 10 to 15 with the numbers AU-24100 to AU-24105, due from 10 to 15
            // January. The temporary QByteArray lives until the call returns, so constData() stays
            // valid for it.
            auftrag(10 + o, 11, QByteArray("AU-24").append(QByteArray::number(100 + o)).constData(), 1 + o, kunden[o], kMontag.addDays(o + 2));
            position(100 + o, 10 + o, o % 2 ? "Geländer verzinkt" : "Rahmen 40x40",
                     {{"adt_npos", QString::number(o + 1)}, {"adt_cmaterial", u("S235JR")}, {"adt_nsoll_te", 30}, {"adt_nsoll_tr", 45},
                      {"adt_dldate", kMontag.addDays(o + 2)}, {"adt_lbestellt", o % 3 == 0}, {"adt_lkomplett", o % 2 == 0}});
        }
        auftrag(30, 11, "AU-24200", 30, "Gross", kMontag.addDays(30));
        position(300, 30, "Treppe", {{"adt_dldate", kMontag.addDays(30)}});
        // Three day plans per position on consecutive days: the id is 3 * o + d + 1. Plan 1 is
        // position 100 on Monday with worker 11, plan 2 its second step on Tuesday with worker 12,
        // and plan 4 is position 101 on Tuesday, also with worker 12. The bookings below refer to
        // these ids.
        qint64 id = 1;
        for (int o = 0; o < 6; ++o)
            for (int d = 0; d < 3; ++d)
                plan(id++, 100 + o, kMontag.addDays(o % 4 + d), 11 + (o + d) % 4,
                     {{"tag_narbid", 1 + d}, {"tag_nsoll2", 90 + 30 * d}, {"tag_nperid2", d == 1 ? 12 + o % 3 : 0}});
        // Day plan 19 falls on 12 February, far outside the drawn week, yet the test counts its
        // position as the seventh row.
        plan(id++, 300, kMontag.addDays(35), 14);
        // Bookings: a finished one in time, one exceeded, one still running.
        insert("istzeit", {{"ist_nid", 1}, {"ist_ntagid", 1}, {"ist_nperid", 11}, {"ist_nart", 2},
                           {"ist_tbeginn", QDateTime(kMontag, QTime(7, 0))}, {"ist_ddatum", QDateTime(kMontag, QTime(8, 0))}, {"ist_nte", 1}});
        insert("istzeit", {{"ist_nid", 2}, {"ist_ntagid", 2}, {"ist_nperid", 12}, {"ist_nart", 2},
                           {"ist_tbeginn", QDateTime(kMontag.addDays(1), QTime(7, 0))},
                           {"ist_ddatum", QDateTime(kMontag.addDays(1), QTime(12, 0))}, {"ist_nte", 5}});
        // Start and end are both 09:00 and ist_nart is 1; for this booking the tooltip has to say
        // "läuft" in place of an end time.
        insert("istzeit", {{"ist_nid", 3}, {"ist_ntagid", 4}, {"ist_nperid", 12}, {"ist_nart", 1},
                           {"ist_tbeginn", QDateTime(kMontag.addDays(1), QTime(9, 0))},
                           {"ist_ddatum", QDateTime(kMontag.addDays(1), QTime(9, 0))}});
        // Purchases for the first position: one open, one confirmed for later, one done.
        insert("adrmatch", {{"adr_nid", 50}, {"adr_cmatch", u("Stahlhandel Nord")}});
        for (int b = 0; b < 3; ++b) {
            insert("bestell", {{"bes_nid", 500 + b}, {"bes_nstatus", 0}, {"bes_nadrid", 50}, {"bes_dbdate", kMontag.addDays(-7)},
                               {"bes_dldate", kMontag.addDays(1)}, {"bes_lerledigt", b == 2}});
            // Kept as a vector because only the second purchase gets bdt_dldate4, 11 January
            // against the 9th in its bestell row; the others leave the column out.
            std::vector<std::pair<const char*, QVariant>> zeile{{"bdt_nid", 5000 + b}, {"bdt_nbesid", 500 + b}, {"bdt_nadtid", 100}};
            if (b == 1)
                zeile.push_back({"bdt_dldate4", kMontag.addDays(3)});
            insert("bestelldetails", zeile);
        }
    }
    // The result points at the member liste, so it stays valid after the return, but the next call
    // overwrites what an earlier request sees. The date is the Wednesday, while the week view
    // still has to show Monday's boxes.
    ViewRequest anfrage(int ansicht, const QString& form = u("zeitenplan"), int typ = -43) {
        liste.db = db.get();
        liste.typeCode = typ;
        liste.nodeKey = u("ZEITP");
        liste.registryKey = u("ZEITP");
        liste.registryForm = form;
        liste.date = kMontag.addDays(2);
        ViewRequest r;
        r.list = &liste;
        r.planView = ansicht;
        return r;
    }
    static QStringList texte(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Finds a drawn element by the name stored under data key 2, or null if it is not drawn. The
    // scene owns the item, so look it up again after a refresh or a scroll.
    static const QGraphicsItem* benannt(const ZeitenplanView& v, const QString& name) {
        for (const QGraphicsItem* it : v.scene()->items())
            if (it->data(2).toString() == name)
                return it;
        return nullptr;
    }

    static QString beschriftung(const ZeitenplanView& v, const QString& name) {
        const QGraphicsItem* it = benannt(v, name);
        // The caption is the first child of the named item. A missing item, no child or a child of
        // another kind gives an empty string, so a comparison fails instead of crashing.
        const auto* text = it && !it->childItems().isEmpty() ? dynamic_cast<const QGraphicsTextItem*>(it->childItems().first()) : nullptr;
        return text ? text->toPlainText() : QString();
    }
    // A fixed Monday from which the rows' dates are counted, so the result does not depend on the
    // day of the run.
    const QDate kMontag{2024, 1, 8};
    lists::ListRequest liste;
};

TEST_P(ZeitenplanAnsicht, TakesItsNodesAndDrawsTheWeek) {
    for (const auto& [form, typ, genommen] : {std::tuple{u("zeitenplan"), -43, true}, std::tuple{QString(), -43, true},
                                              std::tuple{u("zeitenplan2"), -43, false}, std::tuple{u("zeitenplan"), 41, false}}) {
        const ViewEntry* e = viewFor(anfrage(1, form, typ));
        // Another view may answer for the node, so a non-null entry is not enough; its name has to
        // match as well.
        EXPECT_EQ(e != nullptr && e->name == u("zeitenplan"), genommen) << form.toStdString() << " " << typ;
    }
    ZeitenplanView view;
    // Seven rows of 64 pixels need 448, so at a height of 400 some must stay undrawn; the checks
    // on paging and scrolling rely on that.
    view.resize(1500, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.refresh(anfrage(2));
    auto* combo1 = view.findChild<QComboBox*>(u("combo1"));
    auto* combo2 = view.findChild<QComboBox*>(u("combo2"));
    auto* slider2 = view.findChild<QScrollBar*>(u("slider2"));
    ASSERT_TRUE(combo1 && combo2 && slider2);
    EXPECT_EQ(texte(combo1), planfilterTexte());
    EXPECT_EQ(texte(combo2), plansortierungTexte());
    EXPECT_EQ(view.plan().zeilen.size(), 7u);
    // The maximum is the number of rows, not the rows less one page.
    EXPECT_EQ(slider2->maximum(), 7);
    const int gezeichnet = view.zeichnung().gezeichnet;
    ASSERT_GT(gezeichnet, 0);
    ASSERT_LT(gezeichnet, 7) << "only the rows that fit are drawn";
    EXPECT_EQ(slider2->pageStep(), gezeichnet);
    // The model's start and its break: the first box at 07:00, the break hatched inside the second day's boxes.
    const QGraphicsItem* erste = benannt(view, u("box1"));
    ASSERT_TRUE(erste);
    // Box names carry the day plan's id: box1 is plan 1, worker 11 with step 1.
    EXPECT_TRUE(erste->toolTip().startsWith(u("A.Berg (Sägen)"))) << erste->toolTip().toStdString();
    EXPECT_TRUE(erste->toolTip().contains(u("07:00 - 08:00")));
    const QGraphicsItem* laeuft = benannt(view, u("box4"));
    ASSERT_TRUE(laeuft);
    EXPECT_TRUE(laeuft->toolTip().contains(u("09:00 - läuft"))) << laeuft->toolTip().toStdString();
    EXPECT_TRUE(benannt(view, u("lt1_20240110"))) << "the first position is due on the 10th";
    EXPECT_TRUE(view.status().isEmpty()) << view.status().toStdString();

    // Scrolling redraws from what was loaded: the first label is the second position's.
    EXPECT_TRUE(beschriftung(view, u("pos1")).startsWith(u("AU-24100/1 "))) << beschriftung(view, u("pos1")).toStdString();
    // The number in pos1 counts drawn rows, not loaded ones: after scrolling by one, the same name
    // carries the second position's label.
    slider2->setValue(1);
    EXPECT_TRUE(beschriftung(view, u("pos1")).startsWith(u("AU-24101/2 "))) << beschriftung(view, u("pos1")).toStdString();
    EXPECT_FALSE(view.plan().zeilen[0].gedruckt);
    EXPECT_TRUE(view.plan().zeilen[1].gedruckt);

    // The filter drop-down reloads: only steps with bookings.
    combo1->setCurrentIndex(3);
    // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so the
    // test emits it itself.
    emit combo1->activated(3);
    EXPECT_EQ(slider2->value(), 0) << "a reload starts at the top";
    std::vector<qint64> gebucht;
    for (const Zeitenplanzeile& z : view.plan().zeilen)
        gebucht.push_back(z.position);
    // The bookings belong to day plans 1, 2 and 4, that is to positions 100, 100 and 101.
    EXPECT_EQ(gebucht, (std::vector<qint64>{100, 101}));

    // A double click on a box opens its day plan.
    std::vector<nav::EntryFormCall> geoeffnet;
    nav::registerEntryForm(u("tagplan"), [&](const nav::EntryFormCall& c) {
        geoeffnet.push_back(c);
        return true;
    });
    // Changing the index alone sends no activated(); the refresh that follows loads the plan
    // again.
    combo1->setCurrentIndex(0);
    view.refresh(anfrage(2));
    auto* zeichnung = view.findChild<QGraphicsView*>();
    const QGraphicsItem* box = benannt(view, u("box1"));
    ASSERT_TRUE(box);
    const QPoint punkt = zeichnung->mapFromScene(box->sceneBoundingRect().center());
    // A graphics view gets its mouse events through the viewport, hence the mapped point and the
    // viewport as target.
    QTest::mouseDClick(zeichnung->viewport(), Qt::LeftButton, {}, punkt);
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].form, u("tagplan"));
    EXPECT_EQ(geoeffnet[0].args, QVariantList{qint64(1)});
    // The handler holds geoeffnet by reference, so it must be gone before that vector is.
    nav::unregisterEntryForm(u("tagplan"));

    // The three views as pictures.
    const QString shots = qEnvironmentVariable("MIVO_VIEW_SHOTS");
    // One engine is enough: the file names do not contain the engine, so a second run would
    // overwrite the pictures.
    if (!shots.isEmpty() && GetParam() == db::Engine::SQLite) {
        QDir().mkpath(shots);
        view.resize(1550, 720);
        for (int ansicht = 1; ansicht <= 3; ++ansicht) {
            view.refresh(anfrage(ansicht));
            // Lets the event loop handle the pending resize and paint events before the picture is
            // taken.
            QTest::qWait(50);
            view.grab().save(QDir(shots).filePath(u("zeitenplan-ansicht%1.png").arg(ansicht)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeitenplanAnsicht, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::navigator::views
