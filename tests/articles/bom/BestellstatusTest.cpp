// The purchase state of a line: the purchase size in stock lengths, the state codes of the
// linked purchase documents, and "keine".
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/Bestellstatus.h"

namespace mivo::test {
namespace {

using namespace articles::bom;

TEST(Bestellstatus, CodesOfTheLinkedPositions) {
    const auto pos = [](bool platziert, bool erledigt, const char* bestellt, const char* geliefert, const char* zurueck) {
        return Einkaufsposition{0, platziert, erledigt, dec(bestellt), dec(geliefert), dec(zurueck)};
    };
    struct Fall {
        const char* name;
        std::vector<Einkaufsposition> p;
        int code;
    };
    const Fall faelle[] = {
        {"none", {}, 1},
        {"one placed, one not", {pos(true, false, "5", "0", "0"), pos(false, false, "5", "0", "0")}, 5},
        {"all placed", {pos(true, false, "5", "0", "0")}, 3},
        {"none placed", {pos(false, false, "5", "0", "0")}, 2},
        {"done and fully delivered", {pos(true, true, "5", "5", "0")}, 4},
        {"part sent back", {pos(true, true, "5", "5", "1")}, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zustandsCode(f.p), f.code);
    }
}

class Bestellstatus : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"bestell"});
        owner = artikel("P-1");
        rohr = artikel("R-1", {{"art_nbhoch", 6000}, {"art_nbbreit", 50}, {"art_nsäge", 5}});
        platte = artikel("B-1");
    }
    qint64 beleg(int status, bool bestellt, bool erledigt) {
        return insert("bestell", "bes_nid", {{"bes_nstatus", status}, {"bes_lbestellt", bestellt}, {"bes_lerledigt", erledigt}});
    }
    qint64 position(qint64 kopf, qint64 stuid, double menge, double geliefert) {
        return insert("bestelldetails", "bdt_nid",
                      {{"bdt_nbesid", kopf}, {"bdt_nstuid", stuid}, {"bdt_nmenge", menge}, {"bdt_nmenge2", geliefert}});
    }
    qint64 owner = 0, rohr = 0, platte = 0;
};

TEST_P(Bestellstatus, ThePurchaseSizeIsBoughtInStockLengths) {
    const qint64 r = zeile(owner, rohr, 4, "001", {{"stu_nhoch", 1200}, {"stu_nbreit", 40}});
    const qint64 p = zeile(owner, platte, 2, "002", {{"stu_nhoch", 1000}, {"stu_nbreit", 500}, {"stu_ndick", 3}});
    auto s = session();
    seiteOeffnen(*s, owner);
    db::Cursor& l = *s->cursor("stueckliste");
    const auto wert = [&](const char* f) { return dtext(l.value(f)); };
    l.locateById(r);
    ASSERT_TRUE(bestellartWaehlen(*s, kBestellBestellung));
    EXPECT_TRUE(l.value("stu_lbeskz").toBool());
    EXPECT_EQ(wert("stu_nbhoch"), "6000");
    EXPECT_EQ(wert("stu_nbmenge"), "0.803");
    EXPECT_EQ(wert("stu_nbbreit"), "50") << "the stock width with the stock length";
    l.setValue("stu_nmenge", db::Value::numeric(dec("8"), 3));
    ASSERT_TRUE(bestellartWaehlen(*s, kBestellBestellung));
    EXPECT_EQ(wert("stu_nbmenge"), "1.607");

    l.locateById(p);
    ASSERT_TRUE(bestellartWaehlen(*s, kBestellAnfrage));
    EXPECT_EQ(wert("stu_nbmenge"), "2");
    EXPECT_EQ(wert("stu_nbhoch"), "1000");
    EXPECT_EQ(wert("stu_nbbreit"), "500");
    EXPECT_EQ(wert("stu_nbdick"), "3") << "without a stock length the line's own size";

    l.setValue("stu_nbdtid", db::Value(qint64(55)));
    l.setValue("stu_nadtid2", db::Value(qint64(66)));
    l.setValue("stu_manfragen", db::Value::memo("12\\13"));
    ASSERT_TRUE(bestellartWaehlen(*s, kBestellKeine));
    EXPECT_FALSE(l.value("stu_lbeskz").toBool());
    EXPECT_EQ(l.value("stu_nbdtid").toInt(), 0);
    EXPECT_EQ(l.value("stu_nadtid2").toInt(), 0);
    EXPECT_EQ(l.value("stu_manfragen").toString(), "12\\13") << "the price requests stay recorded";
}

TEST_P(Bestellstatus, TheStateOfTheLinkedDocuments) {
    const qint64 zwei = zeile(owner, platte, 1, "001", {{"stu_lbeskz", true}});
    position(beleg(0, true, false), zwei, 5, 0);
    position(beleg(0, false, false), zwei, 5, 0);
    const qint64 fertig = zeile(owner, platte, 1, "002", {{"stu_lbeskz", true}});
    position(beleg(0, true, true), fertig, 5, 5);
    const qint64 anfrage = position(beleg(1, false, false), 0, 5, 0);
    const qint64 angefragt = zeile(owner, platte, 1, "003", {{"stu_lbeskz", true}, {"stu_manfragen", QString::number(anfrage)}});
    const qint64 veraltet = zeile(owner, platte, 1, "004", {{"stu_lbeskz", true}, {"stu_nbdtid", 987654}});
    const qint64 einzeln = position(beleg(0, true, false), 0, 5, 5);
    const qint64 verknuepft = zeile(owner, platte, 1, "005", {{"stu_lbeskz", true}, {"stu_nbdtid", einzeln}});
    struct Fall {
        qint64 zeile;
        Bestellzustand z;
    };
    for (const Fall& f : {Fall{zwei, {1, 5}}, Fall{fertig, {1, 4}}, Fall{angefragt, {2, 1}}, Fall{veraltet, {1, 1}},
                          Fall{verknuepft, {1, 4}}}) {
        SCOPED_TRACE(f.zeile);
        const auto anfragen = scalar("SELECT stu_manfragen FROM stueckliste WHERE stu_nid = ?", {f.zeile}).toString();
        const auto nbdtid = scalar("SELECT stu_nbdtid FROM stueckliste WHERE stu_nid = ?", {f.zeile}).toLongLong();
        const Bestellzustand z = bestellzustand(*db, f.zeile, anfragen, nbdtid);
        EXPECT_EQ(z.pa, f.z.pa);
        EXPECT_EQ(z.bs, f.z.bs);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Bestellstatus, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
