// The rules of the set-time routing: row values and totals per display unit and position
// quantity, the time fields, the workers and the rate update.
#include "tests/articles/ArticleTenant.h"

#include "articles/costing/Vorgabezeiten.h"
#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <optional>

namespace mivo::test {
namespace {

using articles::Decimal;
using articles::costing::Zeiteinheit;
Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

TEST(Vorgabezeiten, RowsAndTotalsByUnitAndPositionQuantity) {
    namespace C = articles::costing;
    const std::vector<C::RoutingWerte> zeilen = {{d("2"), d("0"), d("1"), d("60")}, {d("3"), d("30"), d("2"), d("60")}};
    struct Fall {
        const char* p;
        Zeiteinheit e;
        const char* summe1;
        const char* gesamt1;
        const char* tr2;
        const char* summe2;
        const char* gesamt2;
        const char* te;
        const char* tr;
        const char* lohn;
    };
    for (const Fall& f : {Fall{"1", Zeiteinheit::Minuten, "0.0333", "2.00", "30", "0.6000", "36.00", "8", "30", "38.00"},
                          Fall{"0", Zeiteinheit::Minuten, "0.0333", "2.00", "30", "0.6000", "36.00", "8", "30", "38.00"},
                          Fall{"10", Zeiteinheit::Minuten, "0.0333", "2.00", "3", "0.1500", "9.00", "8", "3", "11.00"},
                          Fall{"1", Zeiteinheit::Stunden, "0.0333", "2.00", "0.5", "0.6000", "36.00", "0.1333", "0.5", "38.00"}}) {
        const C::RoutingZeile z1 = C::routingZeile(zeilen[0], d(f.p), f.e), z2 = C::routingZeile(zeilen[1], d(f.p), f.e);
        EXPECT_EQ(z1.summe, d(f.summe1)) << f.p;
        EXPECT_EQ(z1.gesamt, d(f.gesamt1)) << f.p;
        EXPECT_EQ(z2.trProPos, d(f.tr2)) << f.p;
        EXPECT_EQ(z2.summe, d(f.summe2)) << f.p;
        EXPECT_EQ(z2.gesamt, d(f.gesamt2)) << f.p;
        const C::RoutingSummen s = C::routingSummen(zeilen, d(f.p), f.e);
        EXPECT_EQ(s.te, d(f.te)) << f.p;
        EXPECT_EQ(s.tr, d(f.tr)) << f.p;
        EXPECT_EQ(s.lohnkosten, d(f.lohn)) << f.p;
    }
    // Seconds: Tr 20 at a position of 3 shows 400 s and counts 7 whole minutes of set-up.
    const C::RoutingZeile s = C::routingZeile({d("0"), d("20"), d("1"), d("60")}, d("3"), Zeiteinheit::Sekunden);
    EXPECT_EQ(s.trProPos, d("400"));
    EXPECT_EQ(s.summe, d("0.1167"));
}

TEST(Vorgabezeiten, TheListPricesTheSetUpAtItsOwnRate) {
    namespace C = articles::costing;
    struct Fall {
        const char* satz3;
        const char* gesamt;
    };
    for (const Fall& f : {Fall{"0", "42.00"}, Fall{"90", "57.00"}}) {
        const C::RoutingWerte w{d("6"), d("30"), d("2"), d("60"), d(f.satz3)};
        EXPECT_EQ(C::routingZeile(w, d("1"), Zeiteinheit::Minuten).summe, d("0.7000")) << f.satz3;
        EXPECT_EQ(C::routingListeGesamt(w, d("1"), Zeiteinheit::Minuten), d(f.gesamt)) << f.satz3;
        EXPECT_EQ(C::routingListeLohn({w}, d("1")), d(f.gesamt)) << f.satz3;
    }
}

TEST(Vorgabezeiten, AnUnchangedTimeFieldKeepsTheStoredMinutes) {
    namespace C = articles::costing;
    EXPECT_EQ(C::inEinheit(d("10"), Zeiteinheit::Stunden, false), d("0.1667"));
    EXPECT_EQ(C::zeitVerlassen(d("10"), d("0.1667"), Zeiteinheit::Stunden, false), d("10")) << "not 10.002";
    EXPECT_EQ(C::zeitVerlassen(d("10"), d("0.5"), Zeiteinheit::Stunden, false), d("30"));
    EXPECT_EQ(C::zeitVerlassen(d("20"), d("1200"), Zeiteinheit::Sekunden, true), d("20"));
    EXPECT_EQ(C::zeitVerlassen(d("20"), d("90"), Zeiteinheit::Sekunden, true), d("1.5"));
    EXPECT_EQ(C::zeiteinheit("2"), Zeiteinheit::Stunden);
    EXPECT_EQ(C::zeiteinheit("x"), Zeiteinheit::Minuten);
}

TEST(Vorgabezeiten, WorkersFromNoneToFour) {
    for (int w : {0, 4})
        EXPECT_FALSE(articles::costing::werkerFehler(w)) << w;
    for (int w : {5, -1})
        EXPECT_EQ(articles::costing::werkerFehler(w).value_or(QString()), "Anzahl Werker muss zwischen 1 und 4 sein") << w;
}

class LoehneAktualisieren : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {"sollzeit", "arbeitsschritte"});
    }
};

TEST_P(LoehneAktualisieren, TwoChangedOneStepGoneInTheBufferOnly) {
    const qint64 saegen = insert("arbeitsschritte", "arb_nid", {{"arb_nstdsatz", 70}});
    const qint64 bohren = insert("arbeitsschritte", "arb_nid", {{"arb_nstdsatz", 55}});
    const qint64 gleich = insert("arbeitsschritte", "arb_nid", {{"arb_nstdsatz", 40}});
    const qint64 x = insert("artikel", "art_nid", {});
    const qint64 a = insert("sollzeit", "sol_nid", {{"sol_nartid", x}, {"sol_narbid", saegen}, {"sol_nstdsatz", 60}});
    insert("sollzeit", "sol_nid", {{"sol_nartid", x}, {"sol_narbid", bohren}, {"sol_nstdsatz", 50}});
    insert("sollzeit", "sol_nid", {{"sol_nartid", x}, {"sol_narbid", gleich}, {"sol_nstdsatz", 40}});
    const qint64 weg = insert("sollzeit", "sol_nid", {{"sol_nartid", x}, {"sol_narbid", 999}, {"sol_nstdsatz", 45}});
    insert("sollzeit", "sol_nid", {{"sol_nartid", x + 1}, {"sol_narbid", saegen}, {"sol_nstdsatz", 10}});
    auto s = session();
    frame::use_table(*s, "sollzeit", "sollzeit", "sol_nartid", x);
    frame::use_table(*s, "artikel", "artikel", "art_nid", x);
    const auto r = articles::costing::loehneAktualisieren(*s, "sollzeit", x);
    EXPECT_EQ(r.angepasst, 2);
    EXPECT_EQ(r.ohnePreis, 1);
    EXPECT_EQ(r.text, "Es wurden 2 Löhne angepasst\nZu 1 wurde kein Preis gefunden!!");
    db::Cursor& c = *s->cursor("sollzeit");
    ASSERT_TRUE(c.locateById(a));
    EXPECT_EQ(c.value("sol_nstdsatz").toDecimal(), d("70"));
    ASSERT_TRUE(c.locateById(weg));
    EXPECT_TRUE(c.value("sol_nstdsatz").toDecimal().isZero());
    EXPECT_EQ(scalar("SELECT sol_nstdsatz FROM sollzeit WHERE sol_nid = ?", {a}).toDouble(), 60.0) << "nothing committed";
    db::Cursor& art = *s->cursor("artikel");
    ASSERT_TRUE(art.locateById(x));
    EXPECT_TRUE(art.value("art_dpdatum2").toDateTime().isValid()) << "the labour price date is stamped in the buffer";
    art.setValue("art_dpdatum2", db::Value(QDateTime()));
    EXPECT_EQ(articles::costing::loehneAktualisieren(*s, "sollzeit", x).text,
              "Es wurde kein Lohn angepasst !!\nZu 1 wurde kein Preis gefunden!!");
    EXPECT_FALSE(art.value("art_dpdatum2").toDateTime().isValid()) << "nothing adjusted: the date stays";
}

INSTANTIATE_TEST_SUITE_P(Engines, LoehneAktualisieren, ::testing::ValuesIn(engines()), EngineParamName());

// The set times a production order hands to an article: its stored rows in their order, every
// value kept but the key, the production order (none) and the owner (the article); a deleted
// row and another order's rows are not among them.
class AusFertigungsauftrag : public LoehneAktualisieren {};

TEST_P(AusFertigungsauftrag, AProductionOrdersSetTimesForAnArticle) {
    const qint64 x = insert("artikel", "art_nid", {});
    const qint64 zweite = insert("sollzeit", "sol_nid", {{"sol_nfarid", 7}, {"sol_npos", 2}, {"sol_nte", 4}, {"sol_mbem", "Entgraten"}});
    insert("sollzeit", "sol_nid", {{"sol_nfarid", 7}, {"sol_npos", 1}, {"sol_nte", 3}, {"sol_nartid", 55}, {"sol_nst2id", 9}});
    insert("sollzeit", "sol_nid", {{"sol_nfarid", 8}, {"sol_npos", 1}, {"sol_nte", 99}});
    const qint64 geloescht = insert("sollzeit", "sol_nid", {{"sol_nfarid", 7}, {"sol_npos", 3}, {"sol_nte", 5}});
    db->exec("UPDATE sollzeit SET row_deleted = " + db->trueLiteral() + " WHERE sol_nid = ?", {geloescht});
    auto s = session();
    const std::vector<articles::costing::SollzeitWerte> zeiten = articles::costing::fertigungsauftragZeiten(*s, 7, x);
    ASSERT_EQ(zeiten.size(), 2u);
    const auto wert = [](const articles::costing::SollzeitWerte& z, const char* feld) -> std::optional<db::Value> {
        for (const auto& [name, v] : z)
            if (name == QString::fromUtf8(feld))
                return v;
        return std::nullopt;
    };
    EXPECT_EQ(wert(zeiten[0], "sol_nte")->toDecimal(), d("3")) << "in the order of the routing";
    EXPECT_EQ(wert(zeiten[0], "sol_nst2id")->toInt(), 9) << "every other value kept";
    EXPECT_EQ(wert(zeiten[1], "sol_mbem")->toString(), "Entgraten");
    for (const auto& z : zeiten) {
        EXPECT_FALSE(wert(z, "sol_nid")) << "a new key is drawn";
        EXPECT_FALSE(wert(z, "sol_nfarid")) << "the copy belongs to no production order";
        EXPECT_EQ(wert(z, "sol_nartid")->toInt(), x);
    }
    EXPECT_FALSE(s->isOpen("curfarzeiten")) << "the reading leaves nothing open";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sollzeit WHERE sol_nfarid = 7 AND sol_nid = ?", {zweite}).toInt(), 1) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(Engines, AusFertigungsauftrag, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
