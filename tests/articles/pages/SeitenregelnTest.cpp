#include "tests/articles/ArticleTenant.h"

#include "articles/KalkDienste.h"
#include "articles/MaterialForm.h"
#include "articles/Rechnen.h"
#include "articles/pages/Formeltext.h"
#include "articles/pages/Gewichtsrechnung.h"
#include "articles/pages/Merkmalbaum.h"
#include "articles/pages/Seitenregeln.h"
#include "platform/db/Cursor.h"

using namespace mivo;
using namespace mivo::articles::pages;
using db::Decimal;

namespace {

Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

TEST(Merkmalbaum, NodesKeepTheirParentsAndLeaveOrphansOut) {
    // Read as the page reads them: by parent, then sort number.
    const std::vector<MerkmalZeile> zeilen = {
        {1, 1, QStringLiteral(" Farbe "), 0, Auswahlbox}, {4, 4, QStringLiteral("Länge"), 0, Eingabefeld},
        {2, 2, QStringLiteral("rot"), 1, Auswahl},        {3, 3, QStringLiteral("Ton"), 2, Eingabefeld},
        {9, 9, QStringLiteral("verwaist"), 77, Auswahl},
    };
    const auto knoten = merkmalbaum(zeilen);
    ASSERT_EQ(knoten.size(), 4u) << "a row whose parent is missing stays out of the tree";
    EXPECT_EQ(knoten[0].key, QStringLiteral("_1"));
    EXPECT_EQ(knoten[0].text, QStringLiteral("1 Farbe"));
    EXPECT_EQ(knoten[0].bild, Auswahlbox);
    EXPECT_TRUE(knoten[0].parentKey.isEmpty());
    EXPECT_EQ(knoten[2].parentKey, QStringLiteral("_1"));
    EXPECT_EQ(knoten[3].parentKey, QStringLiteral("_2"));
    EXPECT_EQ(hoechsteNummer(zeilen), 9) << "the highest number counts whether shown or not";
    EXPECT_EQ(hoechsteNummer({}), 0);
}

TEST(Merkmalbaum, TheSubRowButtonFollowsTheKind) {
    const struct {
        int art;
        const char* caption;  // nullptr: hidden
        int neu;
    } faelle[] = {{Eingabefeld, nullptr, 0}, {Berechnungsfeld, nullptr, 0}, {Textfeld, nullptr, 0},
                  {Auswahlbox, "Auswahl", Auswahl}, {Auswahl, "Untergruppe", Eingabefeld}};
    for (const auto& f : faelle) {
        const auto u = unterzeile(f.art);
        ASSERT_EQ(u.has_value(), f.caption != nullptr) << f.art;
        if (u) {
            EXPECT_EQ(u->caption, QString::fromUtf8(f.caption));
            EXPECT_EQ(u->art, f.neu);
        }
    }
}

TEST(Formeltext, SymbolsGoInAtTheCaretOrOverTheSelection) {
    const struct {
        const char* text;
        int anfang, laenge;
        const char* symbol;
        const char* ergebnis;
        int caret;
    } faelle[] = {
        {"B*", 2, 0, "H", "B*H", 3},
        {"B*H", 0, 1, "T", "T*H", 1},
        {"B*H", 0, 0, "T", "TB*H", 1},
        {"", 0, 0, "ROUND(", "ROUND(", 6},
        {"B*H", 9, 4, "T", "B*HT", 4},  // a caret beyond the end stands at the end
    };
    for (const auto& f : faelle) {
        const Formelstand r = einfuegen({QString::fromUtf8(f.text), f.anfang, f.laenge}, QString::fromUtf8(f.symbol));
        EXPECT_EQ(r.text, QString::fromUtf8(f.ergebnis)) << f.text << " + " << f.symbol;
        EXPECT_EQ(r.anfang, f.caret) << f.text;
    }
}

TEST(Formeltext, ParametersReplaceTheFixedSymbols) {
    auto fest = formelsymbole({}, {QString(), QStringLiteral("Lochzahl"), QString(), QString(), QString(), QString()});
    ASSERT_EQ(fest.size(), 4u);
    EXPECT_EQ(fest[1].anzeige, QStringLiteral("Höhe"));
    EXPECT_EQ(fest[1].einfuegen, QStringLiteral("H"));
    EXPECT_EQ(fest[3].einfuegen, QStringLiteral("P2")) << "a caption names its free parameter";
    EXPECT_EQ(formelsymbole({}, QStringList(6)).size(), 3u) << "without captions exactly width, height, depth";

    const auto eigene = formelsymbole({{3, QStringLiteral("Breite"), QString()}, {7, QStringLiteral("Dicke"), QStringLiteral(" D ")}},
                                      {QStringLiteral("Lochzahl")});
    ASSERT_EQ(eigene.size(), 2u) << "only the article's own parameters";
    EXPECT_EQ(eigene[0].einfuegen, QStringLiteral("MG(3)"));
    EXPECT_EQ(eigene[0].nr, QStringLiteral("3"));
    EXPECT_EQ(eigene[1].einfuegen, QStringLiteral("D"));
    ASSERT_EQ(formelfunktionen().size(), 5u);
    EXPECT_EQ(formelfunktionen()[4].einfuegen, QStringLiteral("BETWEEN("));
}

TEST(Gewichtsrechnung, FormulaTimesSpecificWeightOrNothing) {
    const GewichtsMasse blech{d("2000"), d("1000"), Decimal(0), Decimal(0), d("3")};
    const QString formel = QStringLiteral("nhoch * nbreit * ndick / 1000000");
    const struct {
        const char* formel;
        const char* spez;
        const char* gewicht;  // nullptr: cannot be computed
    } faelle[] = {
        {"nhoch * nbreit * ndick / 1000000", "7.85", "47.1"},
        {"nhoch * nbreit * ndick / 3000000", "7.85", "15.7"},
        {"nhoch * nbreit * ndick / 1000000", "0", "0"},
        {"", "7.85", nullptr},
        {"nhoch * * 2", "7.85", nullptr},
        {"nlaenge * 2", "7.85", nullptr},
        {"'Text'", "7.85", nullptr},
    };
    for (const auto& f : faelle) {
        const auto g = gewichtAusForm(QString::fromUtf8(f.formel), blech, d(f.spez));
        ASSERT_EQ(g.has_value(), f.gewicht != nullptr) << f.formel;
        if (g) {
            EXPECT_EQ(*g, d(f.gewicht)) << f.formel;
        }
    }
    (void)formel;
    EXPECT_EQ(startGewicht(Decimal(0), d("7.85")), d("7.85")) << "0 takes the grade's";
    EXPECT_EQ(startGewicht(d("8.0"), d("7.85")), d("8.0")) << "a given weight stays";
    EXPECT_EQ(startGewicht(d("8.0"), std::nullopt), d("8.0")) << "a grade not found keeps the given one";
}

TEST(Gewichtsregel, AskedOnceTakenWithoutAskingWhenEmpty) {
    const struct {
        const char* ngew;
        int art;
        const char* wer;
        bool gefragt;
        Gewichtsregel regel;
    } faelle[] = {
        {"0", 1, "7.85", false, Gewichtsregel::Uebernehmen},
        {"2.5", 1, "7.85", false, Gewichtsregel::Fragen},
        {"2.5", 1, "7.85", true, Gewichtsregel::Nichts},
        {"7.85", 4, "7.85", false, Gewichtsregel::Nichts},
        {"7.85", 1, "7.85", false, Gewichtsregel::Fragen},
        {"0", 1, "7.85", true, Gewichtsregel::Nichts},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(gewichtsregel(d(f.ngew), f.art, d(f.wer), f.gefragt), f.regel) << f.ngew << " " << f.art << " " << f.gefragt;
}

TEST(FreieMasse, AFormOpensOnlyWhatItAsksFor) {
    articles::MaterialForm rund;
    rund.ldu = true;
    const FreieMasse r = freieMasse(&rund);
    EXPECT_FALSE(r.breit);
    EXPECT_FALSE(r.tief);
    EXPECT_TRUE(r.du);
    EXPECT_FALSE(r.du2);
    const FreieMasse ohne = freieMasse(nullptr);
    EXPECT_TRUE(ohne.breit && ohne.tief && ohne.du && ohne.du2) << "no form: every input open";
}

class Seitenregeln : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"merkmale", "bundesland_artikel", "artikelerlöskonten", "umsatzsteuer",
                                       "zubehörartikel", "stueckliste"});
        db->exec(QStringLiteral("DELETE FROM umsatzsteuer"));
    }
};

TEST_P(Seitenregeln, ParameterRowsStayBufferedAndNumberFromTheHighest) {
    auto s = session();
    auto& c = s->openTable(QStringLiteral("merkmale"), QStringLiteral("merkmale"), db::OpenSpec::byKey(QStringLiteral("mer_nartid"), 5));
    const qint64 box = merkmalAnlegen(c, 5, 1, 0, Auswahlbox);
    merkmalAnlegen(c, 5, 2, box, Auswahl);
    const qint64 drei = merkmalAnlegen(c, 5, 3, 0, Eingabefeld);
    EXPECT_EQ(hoechsteNummer(merkmaleLesen(c)), 3);
    ASSERT_TRUE(c.locateById(drei));
    c.markDeleted();
    EXPECT_EQ(hoechsteNummer(merkmaleLesen(c)), 2) << "a deleted row no longer counts: the next add gets 3 again";
    ASSERT_TRUE(c.locateById(box));
    const qint64 kopie = merkmalKopieren(c, 5, 3);
    ASSERT_GT(kopie, 0);
    EXPECT_EQ(c.value(QStringLiteral("mer_nart")).toInt(), Auswahlbox) << "the copy keeps its kind";
    EXPECT_EQ(c.value(QStringLiteral("mer_nparent")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM merkmale")).toInt(), 0) << "nothing written before the form saves";
    s->revertAll();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM merkmale")).toInt(), 0);
}

TEST_P(Seitenregeln, OneRowPerTickedStateWhateverTheOrderOfTicks) {
    auto s = session();
    auto& c = s->openTable(QStringLiteral("bundesland_artikel"), QStringLiteral("bua"),
                           db::OpenSpec::byKey(QStringLiteral("bua_nartid"), 8));
    bundeslandSetzen(c, 8, 3, true);
    bundeslandSetzen(c, 8, 3, false);
    bundeslandSetzen(c, 8, 3, true);
    bundeslandSetzen(c, 8, 3, true);
    bundeslandSetzen(c, 8, 5, false);
    ASSERT_TRUE(s->commitAll().ok);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bundesland_artikel WHERE bua_nartid = 8 AND bua_nbunid = 3")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bundesland_artikel")).toInt(), 1);
}

TEST_P(Seitenregeln, RevenueRowsMadeOncePerRateAndForALaterRate) {
    for (const char* name : {"19 %", "7 %"})
        insert(QStringLiteral("umsatzsteuer"), QStringLiteral("ums_nid"), {{QStringLiteral("ums_cbez"), QString::fromUtf8(name)}});
    {
        auto s = session();
        s->openTable(QStringLiteral("artikelerlöskonten"), QStringLiteral("konten"), db::OpenSpec::byKey(QStringLiteral("aek_nartid"), 4));
        EXPECT_EQ(erloeskontenAnlegen(*s, QStringLiteral("konten"), 4), 2);
        EXPECT_EQ(erloeskontenAnlegen(*s, QStringLiteral("konten"), 4), 0) << "the buffered rows count";
        ASSERT_TRUE(s->commitAll().ok);
    }
    insert(QStringLiteral("umsatzsteuer"), QStringLiteral("ums_nid"), {{QStringLiteral("ums_cbez"), QStringLiteral("0 %")}});
    auto s = session();
    s->openTable(QStringLiteral("artikelerlöskonten"), QStringLiteral("konten"), db::OpenSpec::byKey(QStringLiteral("aek_nartid"), 4));
    EXPECT_EQ(erloeskontenAnlegen(*s, QStringLiteral("konten"), 4), 1) << "only the rate added since";
}

TEST_P(Seitenregeln, AnAccessoryIsListedBothWays) {
    const qint64 haupt = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                {{QStringLiteral("art_nnr"), QStringLiteral("H-1")}, {QStringLiteral("art_ckbez"), QStringLiteral("Tor")}});
    const qint64 zweit = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                {{QStringLiteral("art_nnr"), QStringLiteral("H-2")}, {QStringLiteral("art_ckbez"), QStringLiteral("Zaun")}});
    const qint64 zub = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"),
                              {{QStringLiteral("art_nnr"), QStringLiteral("Z-1")}, {QStringLiteral("art_ckbez"), QStringLiteral("Griff")}});
    for (qint64 h : {haupt, zweit})
        insert(QStringLiteral("zubehörartikel"), QStringLiteral("zub_nid"), {{QStringLiteral("zub_nartid"), h}, {QStringLiteral("zub_nartid2"), zub}});
    insert(QStringLiteral("zubehörartikel"), QStringLiteral("zub_nid"), {{QStringLiteral("zub_nartid"), haupt}, {QStringLiteral("zub_nartid2"), 0}});
    auto s = session();
    auto& c = s->openTable(QStringLiteral("zubehörartikel"), QStringLiteral("zub"));
    const auto vor = zubehoerListe(*s, c, haupt, false);
    ASSERT_EQ(vor.size(), 2u);
    EXPECT_EQ(vor[0].bez, QStringLiteral("Griff"));
    EXPECT_TRUE(vor[1].nr.isEmpty() && vor[1].bez.isEmpty()) << "a link without an article shows an empty line";
    const auto rueck = zubehoerListe(*s, c, zub, true);
    ASSERT_EQ(rueck.size(), 2u) << "an accessory of two articles lists both";
    EXPECT_EQ(rueck[0].nr, QStringLiteral("H-1"));
    EXPECT_EQ(rueck[1].nr, QStringLiteral("H-2"));
}

TEST_P(Seitenregeln, SalesPriceFromThePurchasePriceOrTheFormula) {
    const qint64 art = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"),
                              {{QStringLiteral("art_lvk2"), true}, {QStringLiteral("art_nek"), 10}, {QStringLiteral("art_nvpe"), 0},
                               {QStringLiteral("art_nkalk"), 25}, {QStringLiteral("art_nvk"), 1}});
    auto s = session();
    auto& c = s->openTable(QStringLiteral("artikel"), QStringLiteral("artikel"), db::OpenSpec::byKey(QStringLiteral("art_nid"), art));
    ASSERT_TRUE(c.first());
    EXPECT_TRUE(vkPreis(*s, c));
    EXPECT_EQ(c.value(QStringLiteral("art_nvk")).toDecimal(), Decimal(d("12.5")));
    EXPECT_FALSE(vkPreis(*s, c)) << "an unchanged price is left alone";

    c.setValue(QStringLiteral("art_lvk2"), false);
    articles::setKalkDienste({});
    EXPECT_FALSE(vkPreis(*s, c)) << "without the formula price nothing changes";
    articles::KalkDienste k;
    k.kalkulieren = [](db::DataSession&, const articles::KalkulierenAufruf& a) { return articles::rechnen::add(a.masse.breit, Decimal(3)); };
    articles::setKalkDienste(k);
    c.setValue(QStringLiteral("art_nbreit"), 100);
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(vkPreis(*s, c)) << "No keeps the price";
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(vkPreis(*s, c));
    EXPECT_EQ(c.value(QStringLiteral("art_nvk")).toDecimal(), Decimal(103));
    articles::setKalkDienste({});
}

// "weitere Felder" of a form opened without folder takes the article's first folder.
TEST_P(Seitenregeln, TheArticlesFirstFolder) {
    const auto ablegen = [&](qint64 artikel, qint64 ordner, int art) {
        insert(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"),
               {{QStringLiteral("akt_nzuord"), artikel}, {QStringLiteral("akt_nkatid"), ordner}, {QStringLiteral("akt_nstatus"), art}});
    };
    ablegen(5, 40, 1);  // an address filed under the same id does not count
    ablegen(5, 7, 2);
    ablegen(5, 3, 2);
    EXPECT_EQ(ersterArtikelordner(*db, 5), 7);
    EXPECT_EQ(ersterArtikelordner(*db, 6), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Seitenregeln, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
