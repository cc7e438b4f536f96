#include "tests/sales/positions/editor/MengenTenant.h"

#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionsBestand.h"

namespace mivo::test {
namespace {

using Bestand = MengenTenant;

// The stock display of the main page: red below the position's quantity; articles with the
// second stock flag show stock less reserved; without master article it stays empty.
TEST_P(Bestand, StockDisplay) {
    struct Fall {
        const char* name;
        bool artikel, lager2;
        const char* menge;
        const char* bestand;
        bool rot;
    } faelle[] = {
        {"quantity 12, stock 10", true, false, "12", "10", true},
        {"quantity 10, stock 10", true, false, "10", "10", false},
        {"second stock flag: stock less reserved", true, true, "8", "7", true},
        {"no master article", false, false, "12", "0", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 art = artikel("B", {{s("art_nbestand"), 10}, {s("art_nreserviert"), 3}, {s("art_naufbest"), 4},
                                         {s("art_llager2"), f.lager2}});
        auto edit = editor(pos(dokument(11), "1", f.menge, {{s("adt_nartid2"), f.artikel ? art : 0}}));
        const sales::BestandsAnzeige a = sales::bestandAktualisieren(*edit);
        EXPECT_EQ(a.stammartikel, f.artikel);
        EXPECT_EQ(a.bestand, dez(f.bestand));
        EXPECT_EQ(a.auftragsbestand, f.artikel ? db::Decimal(4) : db::Decimal());
        EXPECT_EQ(a.rot, f.rot);
        EXPECT_EQ(sales::bestandspruefung(*db, art), db::Decimal(7));
    }
}

// An empty supplier comes from the calculation article's main supplier; a set one stays.
TEST_P(Bestand, EmptySupplierFromTheMainSupplierRow) {
    const qint64 kalk = artikel("K");
    insert("artlief", "arl_nid", {{s("arl_nartid"), kalk}, {s("arl_nadrid"), 501}});
    insert("artlief", "arl_nid", {{s("arl_nartid"), kalk}, {s("arl_nadrid"), 502}, {s("arl_lkz"), true}});
    for (auto [vorher, nachher] : {std::pair{0, 502}, {77, 77}}) {
        auto edit = editor(pos(dokument(11), "1", "1", {{s("adt_nartid"), kalk}, {s("adt_nadrid"), vorher}}));
        sales::bestandAktualisieren(*edit);
        EXPECT_EQ(edit->position().value(s("adt_nadrid")).toInt(), nachher);
    }
}

TEST_P(Bestand, StockFieldsDecidedAtOpening) {
    const qint64 lager = artikel("L", {{s("art_llager"), true}});
    const qint64 ohne = artikel("O");
    const qint64 auf = dokument(11);
    pos(auf, "2", "5", {{s("adt_nartid2"), lager}});
    struct Fall {
        qint64 art;
        bool bestand, auftragsbestand;
    } faelle[] = {{lager, true, true}, {ohne, true, false}, {0, false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        auto edit = editor(pos(auf, "1", "1", {{s("adt_nartid2"), f.art}}));
        sales::bestandsfelderOeffnen(*edit);
        EXPECT_EQ(edit->ansicht.bestand, f.bestand);
        EXPECT_EQ(edit->ansicht.auftragsbestand, f.auftragsbestand);
    }
    // The stock article's order stock was recomputed before the page is shown.
    EXPECT_NE(zahl("artikel", "art_naufbest", "art_nid", lager), s("0"));
}

TEST_P(Bestand, ComplaintPositionOfAnOrder) {
    struct Fall {
        int art;
        const char* reklamiert;
        std::optional<const char*> menge;
    } faelle[] = {{11, "0", "1"}, {11, "2.5", "2.5"}, {10, "2", std::nullopt}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const qint64 auf = dokument(f.art);
        const qint64 p = pos(auf, "3", "4", {{s("adt_nmenge3"), s(f.reklamiert)}});
        auto edit = editor(p);
        const auto aufruf = sales::reklamationsAufruf(*edit);
        ASSERT_EQ(aufruf.has_value(), f.menge.has_value());
        if (!aufruf)
            continue;
        EXPECT_EQ(aufruf->nid, 0);
        EXPECT_EQ(aufruf->naufid, auf);
        EXPECT_EQ(aufruf->ncopy, p);
        EXPECT_TRUE(aufruf->reklamation);
        EXPECT_EQ(aufruf->nmenge, dez(*f.menge));
    }
    auto edit = editor(pos(dokument(11), "1", "1"));
    EXPECT_FALSE(sales::reklamationErstellen(*edit));
    EXPECT_EQ(messages.shownTexts().value(0), s("position nicht verfügbar"));
}

// The chosen serial number is bound in the editor's buffers; a row not found is told, and the
// position's serial-number text is brought in line either way.
TEST_P(Bestand, SerialNumberAssignment) {
    const qint64 art = artikel("S");
    const qint64 auf = dokument(11);
    const qint64 p = pos(auf, "1", "1", {{s("adt_nartid2"), art}});
    const qint64 ser = insert("seriennr", "ser_nid", {{s("ser_cser"), s("SN-1")}, {s("ser_nadtid"), 999}});
    auto edit = editor(p);
    EXPECT_FALSE(sales::seriennummerZuordnen(*edit));
    EXPECT_EQ(messages.shownTexts().value(0), s("Auswahl Seriennummern nicht verfügbar"));

    qint64 gewaehlt = ser;
    int abgeglichen = 0;
    sales::PositionDienste dienste;
    dienste.seriennummerWaehlen = [&] { return gewaehlt; };
    dienste.seriennummer = [&](db::DataSession&, qint64 adtid) { abgeglichen += adtid == p; };
    sales::setPositionDienste(dienste);
    EXPECT_TRUE(sales::seriennummerZuordnen(*edit));
    EXPECT_EQ(field("seriennr", "ser_nadtid", "ser_nid", ser).toInt(), 999);  // stored with OK
    ASSERT_TRUE(edit->session().commitAll().ok);
    EXPECT_EQ(field("seriennr", "ser_nadtid", "ser_nid", ser).toInt(), p);
    EXPECT_EQ(field("seriennr", "ser_naufid", "ser_nid", ser).toInt(), auf);
    EXPECT_EQ(field("seriennr", "ser_nartid", "ser_nid", ser).toInt(), art);

    gewaehlt = ser + 1000;
    EXPECT_TRUE(sales::seriennummerZuordnen(*edit));
    EXPECT_EQ(messages.shownTexts().value(1), s("Datensatz wurde nicht gefunden!"));
    gewaehlt = 0;
    EXPECT_FALSE(sales::seriennummerZuordnen(*edit));
    EXPECT_EQ(abgeglichen, 2);
    sales::setPositionDienste({});
}

INSTANTIATE_TEST_SUITE_P(Engines, Bestand, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
