// The time plan on both engines: what the 43 days load under filter, sort, search, registry
// condition and folder; the purchase markers drawn from the loaded orders; the worker
// assignment that parks and reuses its day-plan row.
#include "tests/navigator/views/ZeitenplanFixture.h"
#include "navigator/lists/ListError.h"
#include "navigator/views/ZeitenplanZeichnung.h"
#include "navigator/views/ZeitenplanZuweisung.h"

#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>

namespace mivo::navigator::views {
namespace {

TEST_P(Zeitenplandaten, LoadsTheFortyThreeDaysUnderFilterSortSearchConditionAndFolder) {
    const QDate mittwoch(2024, 1, 10);
    auftrag(10, 11, "AU-20", 1, "Alpha", QDate(2024, 1, 15));
    auftrag(11, 11, "AU-09", 2, "Zeta", QDate(2024, 1, 20));
    auftrag(13, 11, "AU-15", 3, "Mitte", QDate(2024, 1, 1));
    auftrag(12, 10, "AN-01", 4, "Angebot", QDate(2024, 1, 1));  // an offer: never a chart row
    position(100, 10, "Rahmen 50%", {{"adt_nsoll_te", 15}, {"adt_nsoll_tr", 30}});
    position(101, 11, "Rahmen 500");
    position(102, 11, "Gestell", {{"adt_lplanok", true}});
    position(130, 13, "Tisch", {{"adt_nmenge", 2}, {"adt_ngeliefert", 2}});
    position(120, 12, "Angebotenes");
    plan(1, 100, mittwoch, 11, {{"tag_nsoll", 30}});
    plan(3, 102, mittwoch.addDays(2), 11);
    plan(8, 130, mittwoch.addDays(3), 11);
    plan(2, 101, mittwoch.addDays(42), 12);  // the last of the 43 days
    plan(4, 100, mittwoch.addDays(-1), 11);  // the day before
    plan(5, 101, mittwoch.addDays(43), 11);  // the day after
    plan(6, 120, mittwoch.addDays(1), 11);
    plan(7, 100, mittwoch.addDays(1), 11, {{"row_deleted", true}});
    insert("istzeit", {{"ist_nid", 1}, {"ist_ntagid", 3}, {"ist_nperid", 11}, {"ist_nart", 2},
                       {"ist_ddatum", QDateTime(mittwoch.addDays(2), QTime(9, 0))}, {"ist_nte", 1}});

    ZeitenplanAnfrage a;
    a.datum = mittwoch;
    a.ansicht = 1;
    const Zeitenplan alle = ladeZeitenplan(*db, a);
    EXPECT_EQ(alle.erster, mittwoch) << "the day view starts on the working date itself";
    std::vector<qint64> ids;
    for (const Planzeile& p : alle.plan)
        ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<qint64>{1, 6, 3, 8, 2})) << "43 days from F, by date; deleted rows left out";
    EXPECT_EQ(alle.plan.back().sort, 5);
    ASSERT_EQ(alle.buchungen.size(), 1u);
    EXPECT_EQ(alle.buchungen[0].planzeile, 3);
    const struct {
        const char* was;
        Planfilter filter;
        Plansortierung sortierung;
        const char* suche;
        std::vector<qint64> zeilen;
    } faelle[] = {
        {"by customer", Planfilter::Alle, Plansortierung::Kunde, "", {100, 130, 102, 101}},
        {"by order number", Planfilter::Alle, Plansortierung::Auftrag, "", {102, 101, 130, 100}},
        {"by the order's delivery date", Planfilter::Alle, Plansortierung::Liefertermin, "", {130, 100, 102, 101}},
        {"open ones: production not finished and not all delivered", Planfilter::Unerledigt, Plansortierung::Kunde, "", {100, 101}},
        {"in planning: plan rows without booking", Planfilter::InPlanung, Plansortierung::Kunde, "", {100, 130, 101}},
        {"in production: plan rows with a booking", Planfilter::InFertigung, Plansortierung::Kunde, "", {102}},
        {"search matched literally", Planfilter::Alle, Plansortierung::Kunde, "50%", {100}},
        {"search without regard to case in the product", Planfilter::Alle, Plansortierung::Kunde, "RAHMEN", {100, 101}},
        {"search in the customer", Planfilter::Alle, Plansortierung::Kunde, "zeta", {102, 101}},
        {"search in the order number", Planfilter::Alle, Plansortierung::Kunde, "AU-1", {130}},
        {"a search with a quote", Planfilter::Alle, Plansortierung::Kunde, "x' OR '1'='1", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        ZeitenplanAnfrage b = a;
        b.filter = f.filter;
        b.sortierung = f.sortierung;
        b.suche = u(f.suche);
        EXPECT_EQ(zeilen(b), f.zeilen);
    }
    const Zeitenplanzeile& rahmen = alle.zeilen.front();
    EXPECT_EQ(rahmen.position, 100);
    EXPECT_DOUBLE_EQ(rahmen.sollzeit, 4 * 15 + 30);
    EXPECT_DOUBLE_EQ(rahmen.soll, 30);
    EXPECT_EQ(rahmen.kunde, u("Alpha"));

    // The registry's condition over the plan rows; a bad one is reported, never ignored.
    ZeitenplanAnfrage gefiltert = a;
    gefiltert.filterAusdruck = u("tag_nperid1 = 12");
    EXPECT_EQ(zeilen(gefiltert), (std::vector<qint64>{101}));
    gefiltert.filterAusdruck = u("tag_gibtesnicht = 1");
    EXPECT_THROW(ladeZeitenplan(*db, gefiltert), lists::ListError);

    // The week views start on Monday, so the day before the working date belongs to them.
    ZeitenplanAnfrage woche = a;
    woche.ansicht = 2;
    const Zeitenplan w = ladeZeitenplan(*db, woche);
    EXPECT_EQ(w.erster, QDate(2024, 1, 8));
    EXPECT_EQ(w.plan.front().id, 4);

    // A folder chosen: only the orders filed there.
    insert("kategorien", {{"kat_nid", 5}, {"kat_ntyp", -43}, {"kat_ctext", u("Halle 2")}, {"kat_ckey", u("5")}});
    insert("katzuordnung", {{"akt_nid", 1}, {"akt_nkatid", 5}, {"akt_nzuord", 13}, {"akt_nstatus", -43}});
    ZeitenplanAnfrage ordner = a;
    ordner.ordnerId = 5;
    ordner.ordnerTyp = -43;
    EXPECT_EQ(zeilen(ordner), (std::vector<qint64>{130}));
    ZeitenplanAnfrage knoten = a;
    knoten.ordner.marked = {0};  // the registry's node itself is marked: no folder
    EXPECT_EQ(zeilen(knoten).size(), 4u);

    // Plan rows deleted after the load are no longer there to draw.
    db->exec(u("UPDATE tagplan SET row_deleted = %1 WHERE tag_nid = 1").arg(db->trueLiteral()));
    const QSet<qint64> vorhanden = vorhandenePlanzeilen(*db, alle);
    EXPECT_FALSE(vorhanden.contains(1));
    EXPECT_TRUE(vorhanden.contains(3));
    Zeitenplan gezeichnet = alle;
    Geometrie g;
    g.cellwidth = 14;
    g.breite = 1200;
    g.hoehe = 600;
    const Zeichnung z = zeichneZeitenplan(gezeichnet, g, 0, vorhanden, {});
    EXPECT_EQ(std::count_if(z.elemente.begin(), z.elemente.end(), [](const Element& e) { return e.name == u("box1"); }), 0);
    EXPECT_EQ(z.zeilen, 4);
    EXPECT_EQ(z.gezeichnet, 4);
}

TEST_P(Zeitenplandaten, PurchaseMarkersOfAWeek) {
    // A week from Monday the 8th; the position is due on the 10th.
    auftrag(10, 11, "AU-20", 1, "Alpha", QDate(2024, 1, 31));
    position(100, 10, "Rahmen", {{"adt_dldate", QDate(2024, 1, 10)}});
    plan(1, 100, QDate(2024, 1, 9), 11);
    insert("adrmatch", {{"adr_nid", 50}, {"adr_cmatch", u("Stahl Müller GmbH")}});
    insert("adrmatch", {{"adr_nid", 51}, {"adr_cmatch", u("Blech")}});
    const QDate zehnter(2024, 1, 10), bestellt(2024, 1, 2);
    const auto beleg = [&](qint64 id, int art, qint64 lieferant, bool erledigt, const QDate& termin, const QDate& bestaetigt) {
        insert("bestell", {{"bes_nid", id}, {"bes_nstatus", art}, {"bes_nadrid", lieferant}, {"bes_dbdate", bestellt},
                           {"bes_lerledigt", erledigt}, {"bes_dldate", termin}});
        std::vector<std::pair<const char*, QVariant>> zeile{{"bdt_nid", id * 10}, {"bdt_nbesid", id}, {"bdt_nadtid", 100}};
        if (bestaetigt.isValid())
            zeile.push_back({"bdt_dldate4", bestaetigt});
        insert("bestelldetails", zeile);
    };
    beleg(501, 0, 50, false, zehnter, {});
    beleg(502, 0, 51, false, zehnter, {});
    beleg(503, 0, 50, false, zehnter, QDate(2024, 1, 12));  // confirmed for another day
    beleg(504, 0, 51, true, zehnter, {});
    beleg(505, 1, 51, false, zehnter, {});  // not a purchase order

    ZeitenplanAnfrage a;
    a.datum = QDate(2024, 1, 10);
    a.ansicht = 2;
    Zeitenplan p = ladeZeitenplan(*db, a);
    ASSERT_EQ(p.zeilen.size(), 1u);
    EXPECT_EQ(p.bestellungen.size(), 4u);
    Geometrie g;
    g.ansicht = 2;
    g.cellwidth = 5;
    g.breite = 1300;
    g.hoehe = 600;
    const Zeichnung z = zeichneZeitenplan(p, g, 0, vorhandenePlanzeilen(*db, p), {});
    const auto find = [&](const QString& name) -> const Element* {
        for (const Element& e : z.elemente)
            if (e.name == name)
                return &e;
        return nullptr;
    };
    const double tag = 24 * 5;
    const Element* lt = find(u("lt1_20240110"));
    ASSERT_TRUE(lt);
    EXPECT_DOUBLE_EQ(lt->rect.left(), kLinks + 3 * tag + 1 - 16);
    EXPECT_EQ(lt->rect.size(), QSizeF(16, 63));
    EXPECT_EQ(lt->farbe, QColor(255, 0, 0));
    EXPECT_EQ(lt->text, u("Liefertermin"));
    EXPECT_TRUE(lt->senkrecht);
    EXPECT_EQ(lt->tooltip, u("Liefertermin am 10.01.2024"));
    for (int d = 8; d <= 14; ++d) {
        SCOPED_TRACE(d);
        const Element* grau = find(u("lto1_202401%1").arg(d, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(grau != nullptr, d > 10);
        if (grau) {
            EXPECT_DOUBLE_EQ(grau->rect.left(), kLinks + (d - 8) * tag);
            EXPECT_EQ(grau->rect.width(), 5);
            EXPECT_EQ(grau->tooltip, u("Liefertermin am 10.01.2024 überschritten "));
            EXPECT_EQ(grau->ebene, -1);
        }
    }
    const struct {
        qint64 beleg;
        QColor farbe;
        const char* text;
    } labels[] = {{501, QColor(255, 0, 0), "Stahl"}, {502, QColor(255, 0, 0), "Blech"}, {503, QColor(255, 255, 0), "Stahl"},
                  {504, QColor(0, 255, 0), "Blech"}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Element* e = find(u("bestell%1_20240110").arg(labels[k].beleg));
        ASSERT_TRUE(e);
        EXPECT_DOUBLE_EQ(e->rect.left(), kLinks + 2 * tag + 1 + k * 16);
        EXPECT_DOUBLE_EQ(e->rect.top(), 33);
        EXPECT_EQ(e->rect.size(), QSizeF(16, 31));
        EXPECT_EQ(e->farbe, labels[k].farbe);
        EXPECT_EQ(e->text, u(labels[k].text));
        EXPECT_EQ(e->formular, u("bestell"));
        EXPECT_EQ(e->id, labels[k].beleg);
    }
    EXPECT_EQ(find(u("bestell503_20240110"))->tooltip,
              u("Stahl Müller GmbH\nBestellt am 02.01.2024\nBestätigt zum 12.01.2024\n"));
    // On its confirmed day the label stands again, red: confirmed for that very day.
    const Element* bestaetigt = find(u("bestell503_20240112"));
    ASSERT_TRUE(bestaetigt);
    EXPECT_EQ(bestaetigt->farbe, QColor(255, 0, 0));
    EXPECT_FALSE(find(u("bestell505_20240110"))) << "only purchase orders are marked";

    // A day of view 3 is 32 points: the labels keep within it and clear of the delivery-date
    // marker; the last place stands for those that do not fit, named in its tooltip.
    Geometrie sieben = g;
    sieben.ansicht = 3;
    sieben.cellwidth = 32;
    const struct {
        const char* was;
        QDate liefertermin;
        std::vector<std::pair<qint64, const char*>> labels;  // document, caption
        int vertreten;  // the documents the last label stands for
    } faelle[] = {
        {"beside the marker one place: it stands for all four", zehnter, {{501, "4"}}, 4},
        {"without the marker two places: one label and the rest", QDate(2024, 1, 31), {{501, "Stahl"}, {502, "+3"}}, 3},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Zeichnung tag3;
        zeichneBestellungen(p, sieben, 1, 3, zehnter, 100, f.liefertermin, tag3);
        const double links = kLinks + 2 * 32, rechts = (f.liefertermin == zehnter ? links + 32 + 1 - 16 : links + 32 + 1);
        std::vector<const Element*> gezeigt;
        for (const Element& e : tag3.elemente)
            if (e.name.startsWith(u("bestell"))) {
                gezeigt.push_back(&e);
                EXPECT_GE(e.rect.left(), links);
                EXPECT_LE(e.rect.right(), rechts) << e.name.toStdString();
            }
        ASSERT_EQ(gezeigt.size(), f.labels.size());
        for (std::size_t k = 0; k < gezeigt.size(); ++k) {
            EXPECT_EQ(gezeigt[k]->id, f.labels[k].first);
            EXPECT_EQ(gezeigt[k]->text, u(f.labels[k].second));
        }
        EXPECT_EQ(gezeigt.back()->tooltip.count(u("Bestellt am ")), f.vertreten);
        EXPECT_EQ(gezeigt.back()->formular, u("bestell"));
    }

    // A row below the visible height draws no markers.
    g.hoehe = 20;
    Zeichnung leer;
    zeichneBestellungen(p, g, 1, 3, zehnter, 100, zehnter, leer);
    EXPECT_TRUE(leer.elemente.empty());
}

TEST_P(Zeitenplandaten, TickUntickTickReusesTheParkedRow) {
    const auto zeile = [&](qint64 id) {
        QSqlQuery q = db->exec(u("SELECT tag_nadtid, tag_nperid1 FROM tagplan WHERE tag_nid = ?"), {id});
        return q.next() ? std::pair<qint64, qint64>{q.value(0).toLongLong(), q.value(1).toLongLong()} : std::pair<qint64, qint64>{0, 0};
    };
    const auto anzahl = [&] { return db->scalar(u("SELECT COUNT(*) FROM tagplan")).toInt(); };
    // An untick without any row writes nothing.
    Zuweisungsergebnis r = zuweisen(*db, {100, 11, false, 0}, 7);
    EXPECT_TRUE(r.fehler.isEmpty());
    EXPECT_EQ(anzahl(), 0);
    // Tick: a new assigned row.
    r = zuweisen(*db, {100, 11, true, 0}, 7);
    ASSERT_TRUE(r.fehler.isEmpty()) << r.fehler.toStdString();
    const qint64 id = r.planzeile;
    ASSERT_NE(id, 0);
    EXPECT_EQ(zeile(id), (std::pair<qint64, qint64>{100, 11}));
    // Untick after the grid was rebuilt (the row names its plan): parked.
    r = zuweisen(*db, {100, 11, false, id}, 7);
    EXPECT_TRUE(r.fehler.isEmpty());
    EXPECT_EQ(zeile(id), (std::pair<qint64, qint64>{-100, -11}));
    // Tick again from a row without plan: the parked one comes back.
    r = zuweisen(*db, {100, 11, true, 0}, 7);
    EXPECT_EQ(r.planzeile, id);
    EXPECT_EQ(zeile(id), (std::pair<qint64, qint64>{100, 11}));
    EXPECT_EQ(anzahl(), 1);
    // Another person's tick does not take this row.
    r = zuweisen(*db, {100, 12, true, 0}, 7);
    EXPECT_NE(r.planzeile, id);
    EXPECT_EQ(anzahl(), 2);
    // A plan row that is gone: "nicht gefunden", nothing changes.
    r = zuweisen(*db, {100, 11, false, 9999}, 7);
    EXPECT_EQ(r.fehler, u("nicht gefunden"));
    EXPECT_EQ(zeile(id), (std::pair<qint64, qint64>{100, 11}));
    EXPECT_EQ(anzahl(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Zeitenplandaten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::navigator::views
