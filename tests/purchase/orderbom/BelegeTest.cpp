// Material requests, inquiries and burn documents made from chosen lines: one transaction per
// document, the positions' values, the links back, the burn number, on both engines.
#include "platform/db/Cursor.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "platform/db/StoredValues.h"
#include "tests/support/SchemaTables.h"
#include "purchase/fromsales/Belegablage.h"
#include "tests/purchase/orderbom/OrderBomTenant.h"

#include <QDate>
#include <atomic>
#include <thread>

namespace mivo {
namespace {

using test::OrderBomTest;
using namespace purchase::orderbom;
using db::Decimal;


class Belege : public OrderBomTest {
protected:
    std::optional<Erstellt> machen(Auftragsstueckliste& bom, int art, std::vector<qint64> nur = {}) {
        const Raster r = raster(bom);
        return erstellen(bom, art, r.zeilen, alleWaehlen(std::move(nur)));
    }
};

TEST_P(Belege, MaterialRequestPositionsFromTheChosenLines) {
    struct Fall {
        const char* name;
        int kopfmenge;
        int art;
        int bestellart;
        const char* nummer;
    };
    const Fall faelle[] = {{"header 0 counts as one assembly", 0, 112, 10, "BMA-00001"}, {"header 3 assemblies", 3, 119, 11, "BMN-00001"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        const qint64 blech = artikel("Blech", {{s("art_cname"), s("Blech S235")}});
        const qint64 a = auftrag("12345");
        const qint64 k = kopf(a, 0, {{s("st2_nmenge"), f.kopfmenge}, {s("st2_czeichnung"), s("A4711")}, {s("st2_nbearb"), ich}});
        const qint64 mitText = zeile(k, "10", {{s("stu_nmenge"), s("2.5")}, {s("stu_nuartid"), blech}, {s("stu_cartbez"), s("Zuschnitt")},
                                               {s("stu_mtext"), s(" mit 3.1-Zeugnis ")}, {s("stu_nbreit"), 100}, {s("stu_nhoch"), 200},
                                               {s("stu_ndick"), 10}, {s("stu_cwerks"), s("S235")}});
        const qint64 ohne = zeile(k, "20", {{s("stu_nmenge"), 1}, {s("stu_cartbez"), s("Lasche")}});
        const qint64 nicht = zeile(k, "30", {{s("stu_nmenge"), 1}, {s("stu_cartbez"), s("nicht gewählt")}});
        auto bom = oeffnen(k);
        const std::optional<Erstellt> e = machen(*bom, f.art, {mitText, ohne});
        ASSERT_TRUE(e);
        ASSERT_EQ(e->neu.size(), 1u);
        EXPECT_EQ(e->neu[0].nummer, s(f.nummer));
        EXPECT_EQ(wert("bestell", "bes_nid", e->belegId, "bes_nstatus").toInt(), f.bestellart);
        EXPECT_EQ(wert("bestell", "bes_nid", e->belegId, "bes_nextid").toString().trimmed(), s(f.nummer));
        EXPECT_EQ(wert("bestell", "bes_nid", e->belegId, "bes_caufnr").toString().trimmed(), s("12345"));
        EXPECT_EQ(wert("bestell", "bes_nid", e->belegId, "bes_nbearb").toInt(), ich);
        EXPECT_EQ(anzahl("bestelldetails", s("bdt_nbesid = ?"), {e->belegId}), 2);

        const qint64 p1 = wert("stueckliste", "stu_nid", mitText, "stu_nbdtid").toLongLong();
        const qint64 p2 = wert("stueckliste", "stu_nid", ohne, "stu_nbdtid").toLongLong();
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", p1, "bdt_nmenge").toDouble(), f.kopfmenge == 0 ? 2.5 : 7.5);
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", p1, "bdt_czgnr").toString().trimmed(), s("12345-A4711-10"));
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", p1, "bdt_mtext").toString(), s("mit 3.1-Zeugnis"));
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", p1, "bdt_nzeugnis").toInt(), 2);
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", p1, "bdt_mpos").toString(), s("Blech S235\r\nZuschnitt"));
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", p1, "bdt_nstuid").toLongLong(), mitText);
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", p2, "bdt_mtext").toString(), QString());
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", p2, "bdt_nzeugnis").toInt(), 0);
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", p2, "bdt_mpos").toString(), s("Lasche"));
        EXPECT_EQ(wert("stueckliste", "stu_nid", nicht, "stu_nbdtid").toLongLong(), 0);
        EXPECT_TRUE(bom->aufZeile(mitText));
        EXPECT_TRUE(bom->zeilen().value(s("stu_lbeskz")).toBool());
        // The grid shows a new material request in "MB"; inquiries have no column.
        for (const Rasterzeile& z : raster(*bom).zeilen)
            if (z.stu_nid == mitText) {
                EXPECT_EQ(z.mb, f.art == kMaterialanforderung ? Zustand::Rot : Zustand::Leer);
            }
        TearDown();
    }
    SetUp();
}

TEST_P(Belege, BurnOrdersCopyTheOrderAndTakeTheNextFreeNumber) {
    const qint64 a = auftrag("12345", 11, {{s("auf_cbetreff"), s("Halle 3")}, {s("auf_lbestellt"), true}});
    const qint64 k = kopf(a, 0, {{s("st2_nmenge"), 2}, {s("st2_czeichnung"), s("A4711")}});
    const qint64 s1 = zeile(k, "10", {{s("stu_ndispid"), 8}, {s("stu_nmenge"), s("2.5")}, {s("stu_cartbez"), s("Knotenblech")},
                                      {s("stu_cabmess"), s("10 x 100 x 200")}, {s("stu_cwerks"), s("S355")}});
    const qint64 s2 = zeile(k, "20", {{s("stu_ndispid"), 8}, {s("stu_nmenge"), 1}, {s("stu_cartbez"), s("Steg")}});
    const qint64 kauf = zeile(k, "30", {{s("stu_ndispid"), 3}, {s("stu_nmenge"), 1}});
    auftrag("B12345", 666);  // the base number is taken

    auto bom = oeffnen(k);
    const std::optional<Erstellt> e = machen(*bom, kBrennauftrag);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->neu[0].nummer, s("B12345-1"));
    EXPECT_EQ(wert("auftrag", "auf_nid", e->belegId, "auf_nstatus").toInt(), 666);
    EXPECT_EQ(wert("auftrag", "auf_nid", e->belegId, "auf_cbetreff").toString().trimmed(), s("Halle 3"));
    EXPECT_FALSE(db::storedBool(wert("auftrag", "auf_nid", e->belegId, "auf_lbestellt")));
    EXPECT_EQ(anzahl("auftragdetail", s("adt_naufid = ?"), {e->belegId}), 2);  // only lines with "S"
    const qint64 p1 = wert("stueckliste", "stu_nid", s1, "stu_nadtid2").toLongLong();
    EXPECT_EQ(wert("auftragdetail", "adt_nid", p1, "adt_npos").toString().trimmed(), s("001"));
    EXPECT_EQ(wert("auftragdetail", "adt_nid", p1, "adt_nmenge").toDouble(), 5.0);
    EXPECT_EQ(wert("auftragdetail", "adt_nid", p1, "adt_mpos").toString(), s("Knotenblech\r\n10 x 100 x 200"));
    EXPECT_EQ(wert("auftragdetail", "adt_nid", p1, "adt_cprodukt").toString().trimmed(), s("Knotenblech"));
    EXPECT_EQ(wert("auftragdetail", "adt_nid", p1, "adt_czgnr").toString().trimmed(), s("A4711"));
    EXPECT_EQ(wert("auftragdetail", "adt_nid", wert("stueckliste", "stu_nid", s2, "stu_nadtid2").toLongLong(), "adt_npos").toString().trimmed(),
              s("002"));
    EXPECT_EQ(wert("stueckliste", "stu_nid", kauf, "stu_nadtid2").toLongLong(), 0);

    // A second burn order of the same order takes the next number; a burn request its own letter.
    const std::optional<Erstellt> zweiter = machen(*bom, kBrennauftrag, {s1});
    ASSERT_TRUE(zweiter);
    EXPECT_EQ(zweiter->neu[0].nummer, s("B12345-2"));
    const std::optional<Erstellt> anfrage = machen(*bom, kBrennanfrage, {s2});
    ASSERT_TRUE(anfrage);
    EXPECT_EQ(anfrage->neu[0].nummer, s("A12345"));
    for (const Rasterzeile& z : raster(*bom).zeilen)
        if (z.stu_nid == s2) {
            EXPECT_EQ(z.ba, Zustand::Rot);
        }
}

TEST_P(Belege, NothingIsMadeWithoutOrderOrChoiceOrWithAFailedSave) {
    const qint64 a = auftrag("12345");
    const qint64 k = kopf(a);
    zeile(k, "10", {{s("stu_nmenge"), 1}, {s("stu_ndispid"), 3}});

    auto ohneAuftrag = oeffnen(kopf(0));
    EXPECT_FALSE(machen(*ohneAuftrag, kMaterialanforderung));
    EXPECT_EQ(meldungen->shown().back().text, s("Bitte geben Sie einen Auftrag ein"));

    auto bom = oeffnen(k);
    // No line with "S": the pick list offers nothing and cannot be confirmed.
    EXPECT_FALSE(machen(*bom, kBrennanfrage));
    Erstelldialoge abbrechen = alleWaehlen();
    abbrechen.anhaenge = [] { return std::optional<QString>(); };
    EXPECT_FALSE(erstellen(*bom, kMaterialanfrage, raster(*bom).zeilen, abbrechen));
    // A range that cannot give a number: the document, its filing and positions are taken back.
    db().exec(s("DELETE FROM nummern"));
    EXPECT_FALSE(machen(*bom, kMaterialanforderung));
    EXPECT_EQ(anzahl("bestell"), 0);
    EXPECT_EQ(anzahl("bestelldetails"), 0);
    EXPECT_EQ(anzahl("auftrag", s("auf_nstatus <> 11")), 0);
}

TEST_P(Belege, NoticeOfTheNewDocumentsGoesToTheSettingsRecipient) {
    std::vector<QVariantList> mails;
    nav::registerEntryForm(s("email1"), [&](const nav::EntryFormCall& c) {
        mails.push_back(c.args);
        return true;
    });
    einstellung("materialanforderungen", "", "Benachrichtigungen");
    const qint64 k = kopf(auftrag("12345"));
    zeile(k, "10", {{s("stu_nmenge"), 1}});
    auto bom = oeffnen(k);
    ASSERT_TRUE(machen(*bom, kMaterialanforderung));
    EXPECT_TRUE(mails.empty());  // no recipient set
    einstellung("materialanforderungen", "einkauf@example.com", "Benachrichtigungen");
    ASSERT_TRUE(machen(*bom, kMaterialanforderung));
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].value(0).toString(), s("einkauf@example.com"));
    EXPECT_EQ(mails[0].value(1).toString(), s("Neue Materialanforderungen"));
    EXPECT_EQ(mails[0].value(2).toString(), s("Neu sind:\r\nBMA-00002\r\n"));
    nav::unregisterEntryForm(s("email1"));
}

// Two workstations making a burn order for one order at the same moment: the second waits for
// the first one's number and takes the next.
TEST_P(Belege, TwoWorkstationsGetDifferentBurnNumbers) {
    const qint64 a = auftrag("4711");
    const qint64 k = kopf(a);
    zeile(k, "10", {{s("stu_ndispid"), 8}, {s("stu_nmenge"), 1}});
    auto bom = oeffnen(k);
    const Raster r = raster(*bom);

    std::atomic<int> phase{0};
    QString zweite;
    db::Database& erste = db();
    erste.begin(db::Database::TxMode::Immediate);
    const QString nummer1 = purchase::fromsales::brennNummer(erste, kBrennauftrag, s("4711"));
    insert("auftrag", "auf_nid", {{s("auf_cfaufnr"), nummer1}, {s("auf_nstatus"), 666}});
    std::thread anderer([&] {
        auto zweiteDb = scratch().connect();
        phase = 1;
        db::Transaction tx(*zweiteDb, db::Database::TxMode::Immediate);  // waits for the first workstation
        zweite = purchase::fromsales::brennNummer(*zweiteDb, kBrennauftrag, s("4711"));
        test::insertKeyedRow(*zweiteDb, s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), zweite}, {s("auf_nstatus"), 666}});
        tx.commit();
        phase = 2;
    });
    while (phase < 1)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(phase.load(), 1);  // still waiting
    erste.commit();
    anderer.join();
    EXPECT_EQ(nummer1, s("B4711"));
    EXPECT_EQ(zweite, s("B4711-1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Belege, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
