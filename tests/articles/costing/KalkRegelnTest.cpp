// The costing page's price rules, the routing print's records and the table costing's value
// controls without their widgets.
#include "tests/articles/bom/BomTenant.h"

#include "articles/costing/KalkUebernahme.h"
#include "articles/costing/KalkWerte.h"
#include "articles/costing/Registration.h"
#include "articles/costing/RoutingBericht.h"
#include "frame/procs/ArticlePrices.h"
#include "frame/data/RecordAccess.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/Cursor.h"
#include "platform/db/DbError.h"
#include "platform/report/Rows.h"
#include "tests/support/InjectedHook.h"

namespace mivo::test {
namespace {

using db::Decimal;
namespace C = articles::costing;

Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

TEST(KalkRegeln, PriceRulesOfTheCostingPage) {
    struct Fall {
        const char *nvko, *ntk, *nrab, *ntz, *nvpe;
        int stellen;
        const char* nvk;
    };
    for (const Fall& f : {Fall{"120", "0", "5", "0", "1", 2, "114.00"}, Fall{"120", "0", "0", "10", "1", 2, "132.00"},
                          Fall{"120", "0", "0", "0", "0", 2, "120.00"}, Fall{"100", "20", "10", "0", "4", 3, "27.000"}})
        EXPECT_EQ(C::positionsPreis(d(f.nvko), d(f.ntk), d(f.nrab), d(f.ntz), d(f.nvpe), f.stellen).toString(), QString::fromUtf8(f.nvk))
            << f.nrab << " " << f.ntz;
    EXPECT_EQ(C::preisJeTeilung(d("52.30"), d("10")), d("5.23"));
    EXPECT_EQ(C::preisJeTeilung(d("52.30"), Decimal()), d("52.30")) << "divisor 0 counts as 1";
    // "Als Default speichern" keeps two decimals: 12.5 stays 12.50.
    EXPECT_EQ(C::defaultWert(d("12.5")), QStringLiteral("     12.50"));
    EXPECT_EQ(C::dbsatzKnoepfe(QStringLiteral("1;2;3;4;5;6;7")).size(), 6);
    EXPECT_EQ(C::dbsatzKnoepfe(QStringLiteral("1;2;3;4;5;6;7")).last(), QStringLiteral("6"));
    EXPECT_TRUE(C::dbsatzKnoepfe(QString()).isEmpty());
}

class KalkDb : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        createSchemaTables(*db, {"kalkpara", "fertigungsstufe", "arbeitsschritte", "auftrag", "auftragdetail", "adresse", "kalk",
                                 "kalk_werte", "kalk_positionen"});
        C::registerCostingServices();
    }
    void TearDown() override {
        frame::setArticlePriceCalculator({});
        BomTenant::TearDown();
    }
};

// The print's `lohn` of a step at R3 90 for a position of quantity 1: r2(2 × 0.1 × 60 + 0.5 × 90).
TEST_P(KalkDb, TheRoutingPrintPricesTheSetUpAtItsOwnRate) {
    const qint64 x = artikel("X-1");
    const qint64 arb = insert("arbeitsschritte", "arb_nid", {{"arb_cbez", "Schweißen"}});
    const qint64 beleg = insert("auftrag", "auf_nid", {{"auf_cfaufnr", "A-7"}});
    insert("auftragdetail", "adt_nid", {{"adt_naufid", beleg}, {"adt_nartid", x}, {"adt_nmenge", 1}, {"adt_npos", "1"}});
    const qint64 main = zeit(x, 2, {{"sol_nte", 6}, {"sol_ntr", 30}, {"sol_nstdsatz", 60}, {"sol_nstdsatz3", 90}, {"sol_narbid", arb}});
    zeit(x, 1, {{"sol_nte", 12}, {"sol_nstdsatz", 50}, {"sol_narbid", arb}, {"sol_nsolid", main}, {"sol_nwerker", 2}});
    auto s = session();
    const auto zeilen = C::routingBericht(*s, x);
    ASSERT_EQ(zeilen.size(), 1u) << "main rows only";
    EXPECT_EQ(zeilen[0].lohn, d("57.00"));
    EXPECT_EQ(zeilen[0].te2, d("0.2"));
    EXPECT_EQ(zeilen[0].satz2, d("50"));
    EXPECT_EQ(zeilen[0].aufCfaufnr, QStringLiteral("A-7"));
    EXPECT_EQ(C::routingBerichtZeilen(zeilen).count(), 1);
}

// The value controls' steps as a table: loading a stored value, a default, nothing; leaving
// unchanged and changed; a general edit recomputing every position, a bore edit once.
TEST_P(KalkDb, TheValueControlsLoadStoreAndRecompute) {
    const qint64 dicke = insert("kalk", "kal_nid", {{"kal_ntype", 1}, {"kal_cname", "Dicke"}, {"kal_ctyp", "N"}});
    const qint64 laenge = insert("kalk", "kal_nid", {{"kal_ntype", 1}, {"kal_cname", "Laenge"}, {"kal_ctyp", "N"}});
    insert("kalk", "kal_nid", {{"kal_ntype", 0}, {"kal_cname", "Alt"}, {"kal_ctyp", "N"}});
    const qint64 owner = 5, vorlage = 9;
    insert("kalk_werte", "kaw_nid", {{"kaw_nkalid", dicke}, {"kaw_nartid", owner}, {"kaw_cwert", "2,00"}});
    insert("kalk_werte", "kaw_nid", {{"kaw_nkalid", laenge}, {"kaw_nartid", vorlage}, {"kaw_nkapid", 77}, {"kaw_cwert", "1.500,00"}});
    std::vector<qint64> positionen;
    for (int i = 0; i < 3; ++i)
        positionen.push_back(insert("kalk_positionen", "kap_nid", {{"kap_nartid", owner}, {"kap_norder", 3 - i}}));
    struct Aufzeichnung : C::KalkFormeln {
        void formelnBerechnen(std::optional<qint64> p) override { calls << (p ? QString::number(*p) : QStringLiteral("-")); }
        void summenBerechnen() override { calls << QStringLiteral("summen"); }
        QStringList calls;
    };
    auto formeln = std::make_shared<Aufzeichnung>();
    test::InjectedHook eingesetzt(&C::setKalkFormeln, formeln);
    auto s = session();
    C::TabKalkulation form(*s, owner, vorlage);
    ASSERT_EQ(form.aPositionsID.size(), 3u);
    EXPECT_EQ(form.aPositionsID.front(), positionen.back()) << "in their order";

    struct Fall {
        const char* feld;
        bool vorgabe;
        const char* text;
        bool neueZeile;
    };
    for (const Fall& f : {Fall{"dicke", false, "2,00", false}, Fall{"LAENGE", true, "1.500,00", true}, Fall{"laenge", true, "1.500,00", false},
                          Fall{"laenge ", false, "1.500,00", false}}) {
        C::KalkWertStand st;
        st.ccontrolsource = QString::fromUtf8(f.feld);
        st.lloaddefaultvalue = f.vorgabe;
        const int vorher = form.curWerte().rowCount();
        EXPECT_EQ(C::txtLaden(form, st).value_or(QString()), QString::fromUtf8(f.text)) << f.feld;
        EXPECT_EQ(form.curWerte().rowCount() - vorher, f.neueZeile ? 1 : 0) << f.feld;
        EXPECT_NE(st.nvalueid, 0) << f.feld;
    }
    EXPECT_EQ(form.curGeneralValues().value(QStringLiteral("laenge")).toString(), QStringLiteral("1500.00"));
    C::KalkWertStand fehlt;
    fehlt.ccontrolsource = QStringLiteral("Alt");
    EXPECT_FALSE(C::txtLaden(form, fehlt)) << "inactive";
    fehlt.ccontrolsource = QStringLiteral("Gibtsnicht");
    EXPECT_FALSE(C::txtLaden(form, fehlt));

    C::KalkWertStand st;
    st.ccontrolsource = QStringLiteral("Dicke");
    C::txtLaden(form, st);
    EXPECT_EQ(C::txtVerlassen(form, st, QStringLiteral("3")), QStringLiteral("3,00")) << "unchanged: only formatted";
    EXPECT_TRUE(formeln->calls.isEmpty());
    st.lchanged = true;
    EXPECT_EQ(C::txtVerlassen(form, st, QStringLiteral("3,5")), QStringLiteral("3,50"));
    QStringList erwartet;
    for (qint64 p : form.aPositionsID)
        erwartet << QString::number(p);
    erwartet << QStringLiteral("summen");
    EXPECT_EQ(formeln->calls, erwartet);
    formeln->calls.clear();
    st.lbohrung = true;
    C::txtVerlassen(form, st, QStringLiteral("4"));
    EXPECT_EQ(formeln->calls, (QStringList{QStringLiteral("-"), QStringLiteral("summen")}));
    // OK stores every value of `curWerte` in one commit.
    ASSERT_TRUE(form.speichern());
    EXPECT_EQ(scalar("SELECT kaw_cwert FROM kalk_werte WHERE kaw_nkalid = ? AND kaw_nartid = ?", {dicke, owner}).toString().trimmed(),
              QStringLiteral("4,00"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalk_werte WHERE kaw_nartid = ?", {owner}).toInt(), 2);
    C::setKalkFormeln({});
}

// A bound position whose save fails keeps its stored price and says so; the article takes the price.
TEST_P(KalkDb, AFailedSaveOfTheBoundPositionIsSaid) {
    const qint64 beleg = insert("auftrag", "auf_nid", {{"auf_cfaufnr", "A-7"}});
    const qint64 pos = insert("auftragdetail", "adt_nid", {{"adt_naufid", beleg}, {"adt_nmenge", 1}, {"adt_nvko", 10}});
    const qint64 x = artikel("K-1", {{"art_nadtid", pos}, {"art_nfert", 4}});
    auto s = session();
    frame::use_table(*s, "artikel", "artikel", "art_nid", x);
    class FailingPositionSave : public db::CommitHook {
    public:
        void beforeWrite(db::RowChange& change, db::CommitContext&) override {
            if (change.table && change.table->name == u"auftragdetail")
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Schreibfehler"));
        }
    } failing;
    s->pipeline().add(&failing);
    C::kalkUebernehmen(*s, x, d("50"), {});
    s->pipeline().remove(&failing);
    EXPECT_EQ(dtext(db::fromVariant(scalar("SELECT art_nvk FROM artikel WHERE art_nid = ?", {x}))), "50");
    EXPECT_EQ(dtext(db::fromVariant(scalar("SELECT adt_nvko FROM auftragdetail WHERE adt_nid = ?", {pos}))), "10");
    EXPECT_TRUE(messages.shownTexts().contains(QStringLiteral("Preis konnte nicht eingetragen werden")));
}

INSTANTIATE_TEST_SUITE_P(Engines, KalkDb, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
