// The order bill of material's records as its form opens and edits them, and the grid with
// its purchase, burn and production states, on both engines.
#include "platform/db/Cursor.h"
#include "purchase/orderbom/Zeilenrechnung.h"
#include "tests/purchase/orderbom/OrderBomTenant.h"

#include <QDate>

namespace mivo {
namespace {

using test::OrderBomTest;
using namespace purchase::orderbom;
using db::Decimal;

Decimal d(const char* t) { return *Decimal::parse(QString::fromUtf8(t)); }

class Stueckliste : public OrderBomTest {};

TEST_P(Stueckliste, OpeningTakesThePositionsOrderTodayAndTheUser) {
    const qint64 a1 = auftrag("4711"), a2 = auftrag("4712");
    const qint64 p2 = position(a2, "10", {{s("adt_cprodukt"), s("Rahmen")}, {s("adt_nmenge"), 4}, {s("adt_czgnr"), s("ZG-1")}});
    position(a2, "20");

    auto neu = oeffnen(0, 0, p2);
    EXPECT_EQ(neu->kopf().value(s("st2_naufid")).toInt(), a2);
    EXPECT_EQ(neu->kopf().value(s("st2_ddatum")).toDate(), QDate::currentDate());
    EXPECT_EQ(neu->kopf().value(s("st2_nbearb")).toInt(), ich);
    EXPECT_EQ(neu->auftragsnummer(), s("4712"));
    ASSERT_EQ(neu->positionen().size(), 3u);
    EXPECT_EQ(neu->positionen()[0].text, s("Keine Zuordnung"));
    EXPECT_EQ(neu->positionen()[1].text, s("10        Rahmen"));
    ASSERT_TRUE(neu->speichern());

    // A header whose position belongs to another order is corrected to the position's order.
    const qint64 k = kopf(a1, p2);
    auto alt = oeffnen(k);
    EXPECT_EQ(alt->kopf().value(s("st2_naufid")).toInt(), a2);
    EXPECT_EQ(alt->naufid(), a2);
}

TEST_P(Stueckliste, OrderNumberBoxAndPositionChoice) {
    const qint64 a1 = auftrag("4711"), a2 = auftrag("4712");
    auftrag("9000", 10);  // an offer
    const qint64 p1 = position(a1, "10", {{s("adt_cprodukt"), s("Rahmen")}, {s("adt_nmenge"), 3}, {s("adt_czgnr"), s("ZG-7")}});
    position(a2, "10");
    auto bom = oeffnen(0, a1);

    struct Fall {
        const char* text;
        bool gefunden;
        qint64 auftrag;
    };
    const Fall faelle[] = {{"9000", false, a1}, {"1234", false, a1}, {"4712", true, a2}, {"4711", true, a1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const int vorher = int(meldungen->shown().size());
        EXPECT_EQ(bom->auftragsnummerVerlassen(s(f.text)), f.gefunden);
        EXPECT_EQ(bom->naufid(), f.auftrag);
        EXPECT_EQ(bom->kopf().value(s("st2_naufid")).toInt(), f.auftrag);
        EXPECT_EQ(int(meldungen->shown().size()) - vorher, f.gefunden ? 0 : 1);
        if (!f.gefunden) {
            EXPECT_EQ(meldungen->shown().back().text, s("Auftrag-Nr. nicht gefunden"));
        }
    }
    bom->positionWaehlen(p1);
    EXPECT_EQ(bom->kopf().value(s("st2_nmenge")).toInt(), 3);
    EXPECT_EQ(bom->kopf().value(s("st2_cbez")).toString(), s("Rahmen"));
    EXPECT_EQ(bom->kopf().value(s("st2_czeichnung")).toString(), s("ZG-7"));
    // Another order whose positions do not include the header's position: "Keine Zuordnung".
    ASSERT_TRUE(bom->auftragsnummerVerlassen(s("4712")));
    EXPECT_EQ(bom->kopf().value(s("st2_nadtid")).toInt(), 0);
    EXPECT_TRUE(bom->auftragsnummerVerlassen(QString()));
    EXPECT_EQ(bom->naufid(), 0);
}

TEST_P(Stueckliste, LinesGetSortNumbersAndRecalculation) {
    const qint64 a = auftrag("4711");
    const qint64 k = kopf(a);
    const qint64 qm = einheit("m²", 2);
    const qint64 blech = artikel("Blech 10", {{s("art_ngewart"), 4}, {s("art_ngew"), s("7.85")}, {s("art_neinid"), qm}, {s("art_nek"), 10},
                                              {s("art_cname"), s("Blech S235 10 mm")}, {s("art_ndick"), 10}, {s("art_cwerks"), s("S235")}});
    const qint64 z12 = zeile(k, "12"), z0 = zeile(k, "");
    auto bom = oeffnen(k);
    ASSERT_TRUE(bom->aufZeile(z12));
    EXPECT_EQ(bom->zeilen().value(s("stu_nsort")).toInt(), 12);
    ASSERT_TRUE(bom->aufZeile(z0));
    EXPECT_EQ(bom->zeilen().value(s("stu_nsort")).toInt(), 0);

    bom->zeilen().setValue(s("stu_nbreit"), db::Value(d("1000")));
    bom->zeilen().setValue(s("stu_nhoch"), db::Value(d("2500")));
    bom->zeilen().setValue(s("stu_nmenge"), db::Value(d("4")));
    bom->artikelGewaehlt(blech);
    EXPECT_EQ(bom->zeilen().value(s("stu_martbez")).toString(), s("Blech S235 10 mm"));
    EXPECT_EQ(bom->zeilen().value(s("stu_cwerks")).toString().trimmed(), s("S235"));
    EXPECT_EQ(bom->zeilen().value(s("stu_npreis")).toDecimal(), d("25"));
    EXPECT_EQ(bom->zeilen().value(s("stu_ngew")).toDecimal(), d("196.25"));  // 10 x 2.5 x 7.85
    EXPECT_FALSE(bom->zeilen().value(s("stu_cabmess")).toString().trimmed().isEmpty());

    const Raster r = raster(*bom);
    ASSERT_EQ(r.zeilen.size(), 2u);
    EXPECT_EQ(r.zeilen[0].stu_nid, z0);  // empty position text sorts first
    EXPECT_EQ(r.zeilen[0].gesamt, d("100"));
    EXPECT_EQ(r.gesamtsumme, d("100"));
    EXPECT_EQ(r.zeilen[0].artikel, s("Blech 10"));
    Rasteransicht nichts;
    nichts.suche = s("gibt es nicht");
    const Raster leer = raster(*bom, nichts);
    EXPECT_TRUE(leer.zeilen.empty());
    EXPECT_EQ(leer.gesamtsumme, Decimal());

    // A free-text line whose weight is not manual loses it when its quantity changes.
    ASSERT_TRUE(bom->aufZeile(z12));
    bom->zeilen().setValue(s("stu_ngew"), db::Value(d("3")));
    bom->zeilen().setValue(s("stu_cabmess"), db::Value(s("Ø 40")));
    bom->masseGeaendert();
    EXPECT_EQ(bom->zeilen().value(s("stu_ngew")).toDecimal(), Decimal());
    EXPECT_EQ(bom->zeilen().value(s("stu_cabmess")).toString().trimmed(), s("Ø 40"));
    ASSERT_TRUE(bom->speichern());
}

TEST_P(Stueckliste, AddCopyAndDeleteCommitTheLinesAtOnce) {
    const qint64 k = kopf(auftrag("4711"));
    const qint64 laser = artikel("Laserteil", {{s("art_nfert"), 5}, {s("art_cname"), s("Konsole")}});
    const qint64 z = zeile(k, "10", {{s("stu_nuartid"), laser}, {s("stu_nmenge"), 3}, {s("stu_cwerks"), s("S355")}, {s("stu_lbeskz"), true}});
    auto bom = oeffnen(k);
    ASSERT_TRUE(bom->zeileKopieren(z));
    const qint64 kopie = bom->zeilen().id();
    EXPECT_NE(kopie, z);
    EXPECT_EQ(wert("stueckliste", "stu_nid", kopie, "stu_cwerks").toString().trimmed(), s("S355"));
    EXPECT_EQ(wert("stueckliste", "stu_nid", kopie, "stu_nmenge").toDouble(), 3.0);
    const qint64 neuerArtikel = wert("stueckliste", "stu_nid", kopie, "stu_nuartid").toLongLong();
    EXPECT_NE(neuerArtikel, laser) << "a laser part is copied with its line";
    EXPECT_GT(neuerArtikel, 0);

    const qint64 neu = bom->zeileHinzufuegen();
    EXPECT_EQ(wert("stueckliste", "stu_nid", neu, "stu_nst2id").toLongLong(), k);
    bom->zeilenLoeschen({neu, 999999});
    EXPECT_EQ(anzahl("stueckliste", s("stu_nid = ?"), {neu}), 0);
    EXPECT_EQ(meldungen->shown().back().text, s("Löschen fehlgeschlagen 999999"));
    EXPECT_EQ(meldungen->shown().back().title, s("Löschen"));
    bom.reset();
    // A line added to a new header stores the header with it: cancelling leaves no stray line.
    auto frisch = oeffnen(0, auftrag("4712"));
    const qint64 zeileNeu = frisch->zeileHinzufuegen();
    sitzung->revertAll();
    EXPECT_EQ(anzahl("stueckliste2", s("st2_nid = ?"), {wert("stueckliste", "stu_nid", zeileNeu, "stu_nst2id")}), 1);
}

TEST_P(Stueckliste, BurntShareOverTheOrdersStoredLines) {
    const qint64 a = auftrag("4711"), anderer = auftrag("4712");
    const qint64 k1 = kopf(a), k2 = kopf(a), k3 = kopf(anderer);
    zeile(k1, "1", {{s("stu_ndispid"), 8}, {s("stu_nmenge"), 3}, {s("stu_lstatus"), true}});
    zeile(k2, "1", {{s("stu_ndispid"), 8}, {s("stu_nmenge"), 5}});
    zeile(k2, "2", {{s("stu_ndispid"), 2}, {s("stu_nmenge"), 9}, {s("stu_lstatus"), true}});
    zeile(k3, "1", {{s("stu_ndispid"), 8}, {s("stu_nmenge"), 7}, {s("stu_lstatus"), true}});
    auto bom = oeffnen(k1);
    const Raster r = raster(*bom);
    EXPECT_EQ(r.gebrannt, d("37.5"));
    EXPECT_EQ(bom->auftrag().value(s("auf_ngebrannt")).toDecimal(), d("37.5"));
    EXPECT_EQ(gebranntAnteil(db(), auftrag("4713")), Decimal());
    ASSERT_EQ(r.zeilen.size(), 1u);
    EXPECT_EQ(r.zeilen[0].dispo, s("S"));
}

TEST_P(Stueckliste, PurchaseAndBurnStatesOfTheLines) {
    const qint64 a = auftrag("4711");
    const qint64 k = kopf(a);
    struct Fall {
        const char* name;
        bool bestellt, erledigt;
        const char *menge, *geliefert, *reklamiert;
        Zustand bs;
    };
    const Fall faelle[] = {
        {"ordered, delivered, not done", true, false, "5", "5", "0", Zustand::OrangeGruen},
        {"ordered, delivered, done", true, true, "5", "5", "0", Zustand::Gruen},
        {"claimed below the ordered, done", true, true, "5", "5", "1", Zustand::OrangeGruen},
        {"not ordered, nothing delivered", false, false, "5", "0", "0", Zustand::Rot},
        {"ordered, nothing delivered", true, false, "5", "0", "0", Zustand::Orange},
    };
    std::vector<qint64> zeilen;
    for (const Fall& f : faelle) {
        const qint64 z = zeile(k, "1", {{s("stu_lbeskz"), true}});
        const qint64 b = insert("bestell", "bes_nid", {{s("bes_nstatus"), 0}, {s("bes_lbestellt"), f.bestellt}, {s("bes_lerledigt"), f.erledigt},
                                                       {s("bes_dldate"), QDate(2027, 2, 1)}});
        const qint64 p = insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), b}, {s("bdt_nstuid"), z}, {s("bdt_nmenge"), s(f.menge)},
                                                              {s("bdt_nmenge2"), s(f.geliefert)}, {s("bdt_nmenge3"), s(f.reklamiert)}});
        db().exec(s("UPDATE stueckliste SET stu_nbdtid = ? WHERE stu_nid = ?"), {p, z});
        zeilen.push_back(z);
    }
    // A material request that is processed but not done, and one done: "MB" orange and green.
    const qint64 mb = zeile(k, "2", {{s("stu_lbeskz"), true}});
    for (bool erledigt : {false, true}) {
        const qint64 b = insert("bestell", "bes_nid", {{s("bes_nstatus"), 10}, {s("bes_lbearb"), true}, {s("bes_lerledigt"), erledigt}});
        insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), b}, {s("bdt_nstuid"), mb}, {s("bdt_nmenge"), 1}});
    }
    // A burn order in production and a burn request whose position was deleted.
    const qint64 brenn = auftrag("B4711", 666);
    const qint64 bp = position(brenn, "001", {{s("adt_nmenge"), 2}, {s("adt_ninfert"), 2}, {s("adt_ngefertigt"), 1}});
    const qint64 bf = zeile(k, "3", {{s("stu_lbeskz"), true}, {s("stu_nadtid2"), bp}, {s("stu_ndispid"), 8}});
    const qint64 weg = position(auftrag("A4711", 665), "001", {{s("adt_nmenge"), 2}});
    const qint64 ba = zeile(k, "4", {{s("stu_lbeskz"), true}, {s("stu_nadtid2"), weg}, {s("stu_ndispid"), 8}});
    db().exec(s("UPDATE auftragdetail SET row_deleted = ") + db().trueLiteral() + s(" WHERE adt_nid = ?"), {weg});

    auto bom = oeffnen(k);
    const Raster r = raster(*bom);
    auto finde = [&](qint64 id) {
        for (const Rasterzeile& z : r.zeilen)
            if (z.stu_nid == id)
                return z;
        ADD_FAILURE() << "line " << id << " not shown";
        return Rasterzeile{};
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].name);
        const Rasterzeile z = finde(zeilen[i]);
        EXPECT_EQ(z.bs, faelle[i].bs);
        EXPECT_EQ(z.lieferdatum, QDate(2027, 2, 1));
        // A line whose purchase order is closed counts as finished.
        EXPECT_EQ(z.stu_lerledigt, faelle[i].bs == Zustand::Gruen);
    }
    EXPECT_EQ(finde(mb).mb, Zustand::OrangeGruen);
    EXPECT_EQ(finde(mb).bs, Zustand::Leer);
    EXPECT_EQ(finde(bf).bf, Zustand::Orange);
    EXPECT_EQ(finde(bf).ba, Zustand::Leer);
    EXPECT_EQ(finde(ba).ba, Zustand::Leer);
    EXPECT_EQ(finde(ba).stu_nadtid2, 0);
    EXPECT_EQ(bildname(Zustand::OrangeGruen), s("image6"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Stueckliste, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
