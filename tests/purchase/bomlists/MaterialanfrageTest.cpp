// Requests and burn documents from the order bills of material marked in the list: lines of
// several orders in one document, quantities per assembly, the lines each kind offers, the
// refusal for several orders, and nothing left behind on failure, on both engines.
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "purchase/bomlists/Exportliste.h"
#include "purchase/bomlists/Materialanfrage.h"
#include "tests/purchase/bomlists/BomListTenant.h"

namespace mivo {
namespace {

using namespace purchase::bomlists;
using namespace purchase::orderbom;
using test::BomListTest;

constexpr qint64 kF = 2, kR = 5, kS = 8;

class Materialanfrage : public BomListTest {
protected:
    // The lines a pick list offered, by position text.
    QStringList angebotenePositionen;
    std::optional<Erstellt> machen(int art, const std::vector<qint64>& koepfe, std::vector<qint64> nur = {}) {
        Erstelldialoge dlg = alleWaehlen(std::move(nur));
        auto waehlen = dlg.auswaehlen;
        angebotenePositionen.clear();
        dlg.auswaehlen = [this, waehlen](db::DataSession& s) {
            const db::Cursor* c = s.cursor(QStringLiteral("curauswahl"));
            for (int r = 0; c && r < c->rowCount(); ++r)
                angebotenePositionen << c->value(r, c->fieldIndex(QStringLiteral("pos"))).toString().trimmed();
            return waehlen(s);
        };
        return matanf(db(), art, koepfe, dlg, codes());
    }
    QVariant bdt(qint64 stuid, const char* feld) {
        return wert("bestelldetails", "bdt_nid", wert("stueckliste", "stu_nid", stuid, "stu_nbdtid").toLongLong(), feld);
    }
    QVariant adt(qint64 stuid, const char* feld) {
        return wert("auftragdetail", "adt_nid", wert("stueckliste", "stu_nid", stuid, "stu_nadtid2").toLongLong(), feld);
    }
};

TEST_P(Materialanfrage, LinesOfTwoOrdersMakeOneRequest) {
    const qint64 blech = artikel("BL", {{s("art_cname"), s("Blech S235")}});
    const qint64 k1 = kopf(auftrag("4711"), 0, {{s("st2_nmenge"), 4}});
    const qint64 k2 = kopf(auftrag("4712"), 0, {{s("st2_nmenge"), 0}});
    const qint64 l1 = zeile(k1, "1", {{s("stu_nmenge"), 3}, {s("stu_ndispid"), kF}, {s("stu_nuartid"), blech}, {s("stu_cartbez"), s("Zuschnitt")},
                                      {s("stu_czeugnis"), s("3.1")}, {s("stu_mtext"), s("gerichtet")}});
    const qint64 l2 = zeile(k2, "2", {{s("stu_nmenge"), 3}, {s("stu_ndispid"), kR}, {s("stu_cartbez"), s("Lasche")}});
    zeile(k2, "10", {{s("stu_nmenge"), 1}, {s("stu_ndispid"), kS}});
    const std::optional<Erstellt> e = machen(kMaterialanforderung, {k1, k2});
    ASSERT_TRUE(e);
    EXPECT_EQ(angebotenePositionen, (QStringList{s("1"), s("2")}));
    EXPECT_EQ(anzahl("bestell"), 1);
    EXPECT_EQ(wert("bestell", "bes_nid", e->belegId, "bes_nstatus").toInt(), 10);
    EXPECT_EQ(wert("bestell", "bes_nid", e->belegId, "bes_caufnr").toString().trimmed(), s("4711;4712"));
    EXPECT_EQ(wert("bestell", "bes_nid", e->belegId, "bes_nadrid").toInt(), 0);
    EXPECT_EQ(anzahl("bestelldetails", s("bdt_nbesid = ?"), {e->belegId}), 2);
    EXPECT_DOUBLE_EQ(bdt(l1, "bdt_nmenge").toDouble(), 12.0) << "3 x bill quantity 4";
    EXPECT_DOUBLE_EQ(bdt(l2, "bdt_nmenge").toDouble(), 3.0) << "bill quantity 0 counts as one assembly";
    EXPECT_EQ(bdt(l1, "bdt_npos").toString().trimmed(), s("001"));
    EXPECT_EQ(bdt(l2, "bdt_npos").toString().trimmed(), s("002"));
    EXPECT_EQ(bdt(l1, "bdt_mpos").toString(), s("Blech S235\r\nZuschnitt"));
    EXPECT_EQ(bdt(l2, "bdt_mpos").toString(), s("Lasche")) << "without article the description comes first";
    EXPECT_EQ(bdt(l1, "bdt_mtext").toString(), s("3.1\r\ngerichtet"));
    EXPECT_TRUE(wert("stueckliste", "stu_nid", l1, "stu_lbeskz").toBool());
}

// Burnt lines are left out of requests and burn orders, and offered to inquiries and burn
// requests; burn documents take the bill quantity 0 as one assembly too.
TEST_P(Materialanfrage, EachKindOffersItsLines) {
    const qint64 a = auftrag("4711", 11, {{s("auf_ckonr"), s("KOM-7")}});
    const qint64 k = kopf(a, 0, {{s("st2_nmenge"), 0}, {s("st2_czeichnung"), s("Z-9")}});
    zeile(k, "1", {{s("stu_nmenge"), 1}, {s("stu_ndispid"), kF}});
    zeile(k, "2", {{s("stu_nmenge"), 1}, {s("stu_ndispid"), kF}, {s("stu_lstatus"), true}});
    const qint64 brenn = zeile(k, "3", {{s("stu_nmenge"), 3}, {s("stu_ndispid"), kS}, {s("stu_cwerks"), s("S355")}});
    zeile(k, "4", {{s("stu_nmenge"), 1}, {s("stu_ndispid"), kS}, {s("stu_lstatus"), true}});
    struct Fall {
        int art;
        QStringList offen;
    };
    const Fall faelle[] = {{kMaterialanforderung, {s("1")}},
                           {kMaterialanfrage, {s("1"), s("2")}},
                           {kBrennauftrag, {s("3")}},
                           {kBrennanfrage, {s("3"), s("4")}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        ASSERT_TRUE(machen(f.art, {k}));
        EXPECT_EQ(angebotenePositionen, f.offen);
    }
    EXPECT_EQ(adt(brenn, "adt_nmenge").toDouble(), 3.0);
    EXPECT_EQ(adt(brenn, "adt_cmaterial").toString().trimmed(), s("S355"));
    EXPECT_EQ(adt(brenn, "adt_czgnr").toString().trimmed(), s("Z-9"));
    const qint64 beleg = adt(brenn, "adt_naufid").toLongLong();
    EXPECT_EQ(wert("auftrag", "auf_nid", beleg, "auf_nstatus").toInt(), kBrennanfrage);
    EXPECT_EQ(wert("auftrag", "auf_nid", beleg, "auf_cfaufnr").toString().trimmed(), s("A4711"));
    EXPECT_EQ(wert("auftrag", "auf_nid", beleg, "auf_ckonr").toString().trimmed(), s("KOM-7"));
}

TEST_P(Materialanfrage, NothingIsMadeWhenRefusedCancelledOrFailed) {
    const qint64 k1 = kopf(auftrag("4711"));
    const qint64 k2 = kopf(auftrag("4712"));
    zeile(k1, "1", {{s("stu_nmenge"), 1}, {s("stu_ndispid"), kS}});
    zeile(k2, "1", {{s("stu_nmenge"), 1}, {s("stu_ndispid"), kF}});
    EXPECT_FALSE(machen(kBrennauftrag, {k1, k2}));
    EXPECT_EQ(meldungen->shown().back().text, s("Brennaufträge können nur für einen Auftrag erstellt werden!"));
    Erstelldialoge abbrechen = alleWaehlen();
    abbrechen.anhaenge = [] { return std::optional<QString>(); };
    EXPECT_FALSE(matanf(db(), kMaterialanfrage, {k1, k2}, abbrechen, codes()));
    // No number range: document, filing and positions are taken back together.
    db().exec(s("DELETE FROM nummern"));
    EXPECT_FALSE(machen(kMaterialanforderung, {k1, k2}));
    EXPECT_EQ(anzahl("bestell"), 0);
    EXPECT_EQ(anzahl("bestelldetails"), 0);
    EXPECT_EQ(anzahl("auftrag", s("auf_nstatus <> 11")), 0);
    EXPECT_EQ(anzahl("stueckliste", s("stu_lbeskz = ?"), {true}), 0);
}

// The lines of the marked bills in structure order; the first header gives order and customer.
TEST_P(Materialanfrage, ExportLinesInStructureOrder) {
    const qint64 k1 = kopf(auftrag("4711"));
    const qint64 k2 = kopf(auftrag("4712"));
    for (const char* p : {"1", "2", "10"})
        zeile(k1, p, {{s("stu_nmenge"), 1}});
    zeile(k2, "1.1", {{s("stu_nmenge"), 1}});
    const Exportdaten daten = exportdaten(db(), {k1, 999999, k2}, codes());
    QStringList pos;
    for (const Exportzeile& z : daten.zeilen)
        pos << z.zeile.pos;
    EXPECT_EQ(pos, (QStringList{s("1"), s("1.1"), s("2"), s("10")}));
    ASSERT_EQ(daten.koepfe.size(), 2u);
    EXPECT_EQ(daten.koepfe.front().auftrag, s("4711"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Materialanfrage, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
