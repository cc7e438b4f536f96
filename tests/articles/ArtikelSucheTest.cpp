#include "ArticleTenant.h"

#include "articles/ArtikelSuche.h"

#include <algorithm>

using namespace mivo;
using articles::ArtikelSuchKriterien;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ArtikelSuche : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"artzusatz", "masartikel", "adresse"});
    }
    qint64 artikel(const char* nr, const char* kurz, QVariantMap more = {}) {
        more.insert(s("art_nnr"), s(nr));
        more.insert(s("art_ckbez"), s(kurz));
        if (!more.contains(s("art_nfert")))
            more.insert(s("art_nfert"), 0);
        return insert(s("artikel"), s("art_nid"), more);
    }
    QStringList nummern(const ArtikelSuchKriterien& k) {
        QStringList out;
        for (const auto& t : articles::artikelSuchen(*db, k))
            out << t.nummer;
        return out;
    }
    static QStringList sortiert(QStringList l) {
        l.sort();
        return l;
    }
};

TEST_P(ArtikelSuche, TextBoxesBeginOrContainIgnoringCase) {
    artikel("10", "a");
    artikel("100", "b");
    artikel("10-A", "c");
    artikel("A10", "d");
    artikel("20", "e", {{s("art_cname"), s("Winkel Edelstahl")}, {s("art_cteil"), s("ZG-77")}});
    artikel("O'Hara\"; --", "f");
    struct Fall {
        const char* name;
        std::function<void(ArtikelSuchKriterien&)> setze;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"begins with", [](auto& k) { k.nummer = s("10"); }, {s("10"), s("100"), s("10-A")}},
        {"contains", [](auto& k) { k.nummer = s("10"); k.innerhalb = true; }, {s("10"), s("100"), s("10-A"), s("A10")}},
        {"case ignored", [](auto& k) { k.nummer = s("a10"); }, {s("A10")}},
        {"blanks trimmed", [](auto& k) { k.nummer = s("  a10 "); }, {s("A10")}},
        {"long text", [](auto& k) { k.langtext = s("edel"); k.innerhalb = true; }, {s("20")}},
        {"long text begins", [](auto& k) { k.langtext = s("edel"); }, {}},
        {"drawing", [](auto& k) { k.zeichnung = s("zg-7"); }, {s("20")}},
        {"quotes are data", [](auto& k) { k.nummer = s("o'hara\"; --"); }, {s("O'Hara\"; --")}},
        {"wildcards are data", [](auto& k) { k.nummer = s("%"); k.innerhalb = true; }, {}},
        {"no criteria", [](auto&) {}, {s("10"), s("100"), s("10-A"), s("A10"), s("20"), s("O'Hara\"; --")}},
    };
    for (const Fall& f : faelle) {
        ArtikelSuchKriterien k;
        f.setze(k);
        EXPECT_EQ(sortiert(nummern(k)), sortiert(f.erwartet)) << f.name;
    }
}

TEST_P(ArtikelSuche, ExtraFieldCountsCaseAndBeginsWithTheValue) {
    artikel("1", "a", {{s("art_cwerks"), s("Edelstahl")}, {s("art_nvk"), 5}});
    artikel("2", "b", {{s("art_cwerks"), s("edelstahl")}, {s("art_nvk"), 50.5}});
    artikel("3", "c", {{s("art_cwerks"), s("Stahl")}, {s("art_nvk"), 15}});
    struct Fall {
        const char* feld;
        const char* wert;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"art_cwerks", "Edel", {s("1")}},
        {"art_cwerks", "edel", {s("2")}},
        {"ART_CWERKS", " Stahl ", {s("3")}},
        {"art_nvk", "5", {s("1"), s("2")}},
        {"art_nvk", "5,00", {s("1")}},
        // The displayed 5,00 does not begin with 5,001.
        {"art_nvk", "5,001", {}},
        {"art_nvk", "50,5", {s("2")}},
        // Only a field of the article table enters the query; anything else is no criterion.
        {"art_nvk; DELETE FROM artikel", "5", {s("1"), s("2"), s("3")}},
        {"art_nid", "1", {s("1"), s("2"), s("3")}},
    };
    for (const Fall& f : faelle) {
        ArtikelSuchKriterien k;
        k.feld = s(f.feld);
        k.wert = s(f.wert);
        k.innerhalb = true;  // has no effect on the extra field
        EXPECT_EQ(sortiert(nummern(k)), sortiert(f.erwartet)) << f.feld << " " << f.wert;
    }
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artikel")).toInt(), 3);
}

TEST_P(ArtikelSuche, JoinsAndFlagsRestrictTheList) {
    const qint64 blech = artikel("B1", "Blech", {{s("art_nfert"), 0}});
    const qint64 laser = artikel("L1", "Laserteil", {{s("art_nfert"), 5}});
    const qint64 laser2 = artikel("L2", "Laserteil 2", {{s("art_nfert"), 5}});
    const qint64 kunde = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("KUNDE A")}});
    const qint64 ohneZusatz = artikel("P1", "Produkt", {{s("art_nfert"), 1}, {s("art_nadrid"), kunde}, {s("art_lerledigt"), true}});
    artikel("K1", "Kalkulation", {{s("art_nfert"), 4}});
    insert(s("artzusatz"), s("arz_nid"), {{s("arz_nartid"), laser}, {s("arz_cabmess"), s("100 x 200")}});
    const qint64 weg = insert(s("artzusatz"), s("arz_nid"), {{s("arz_nartid"), laser2}, {s("arz_cabmess"), s("100 x 300")}});
    db->exec(s("UPDATE artzusatz SET row_deleted = ") + db->trueLiteral() + s(" WHERE arz_nid = ?"), {weg});
    db->exec(s("INSERT INTO masartikel (mar_nid, mar_nartid) VALUES (?, ?)"), {laser, blech});
    insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), ohneZusatz}, {s("arl_cartnr"), s("X-55")}});
    insert(s("artlief"), s("arl_nid"), {{s("arl_nartid"), ohneZusatz}, {s("arl_cartnr"), s("X-56")}});
    insert(s("katzuordnung"), s("akt_nid"), {{s("akt_nzuord"), laser2}, {s("akt_nkatid"), 77}});

    struct Fall {
        const char* name;
        std::function<void(ArtikelSuchKriterien&)> setze;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"kinds 0, 1, 2, 5", [](auto&) {}, {s("B1"), s("L1"), s("L2"), s("P1")}},
        {"materials only", [](auto& k) { k.nurMaterial = true; }, {s("B1")}},
        {"dimensions need a live row", [](auto& k) { k.abmessungen = s("100"); }, {s("L1")}},
        {"sheet material", [&](auto& k) { k.material = blech; }, {s("L1")}},
        {"other material", [&](auto& k) { k.material = laser; }, {}},
        {"folder", [](auto& k) { k.kategorie = 77; }, {s("L2")}},
        {"customer", [&](auto& k) { k.kunde = kunde; }, {s("P1")}},
        {"order number, once per article", [](auto& k) { k.bestellNummer = s("x-5"); }, {s("P1")}},
        {"retired hidden", [](auto& k) { k.nichtVerwendbareAusblenden = true; }, {s("B1"), s("L1"), s("L2")}},
    };
    for (const Fall& f : faelle) {
        ArtikelSuchKriterien k;
        f.setze(k);
        EXPECT_EQ(sortiert(nummern(k)), sortiert(f.erwartet)) << f.name;
    }

    ArtikelSuchKriterien k;
    k.kundeAnzeigen = true;
    const auto rows = articles::artikelSuchen(*db, k);
    ASSERT_EQ(rows.size(), 4);
    auto row = [&](const QString& nr) { return *std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.nummer == nr; }); };
    EXPECT_EQ(row(s("L1")).abmessungen, s("100 x 200"));
    EXPECT_EQ(row(s("L2")).abmessungen, QString());
    EXPECT_TRUE(row(s("P1")).erledigt);
    EXPECT_EQ(row(s("P1")).kunde, s("KUNDE A"));
    EXPECT_EQ(row(s("P1")).art, s("Produkt"));
}

TEST_P(ArtikelSuche, OrderMarkersPricesAndCount) {
    artikel("3", "Welle", {{s("art_lkalkok"), true}, {s("art_mbild"), s("bild.png")}, {s("art_nvk"), 12.5}});
    artikel("2", "Welle", {{s("art_lkalkok"), true}});
    artikel("1", "Welle");
    artikel("4", "Achse", {{s("art_nfert"), 1}});
    ArtikelSuchKriterien k;
    auto rows = articles::artikelSuchen(*db, k);
    QStringList order;
    for (const auto& r : rows)
        order << r.nummer;
    // Short text first, then costing unfinished before finished, drawing before none.
    EXPECT_EQ(order, (QStringList{s("4"), s("1"), s("3"), s("2")}));
    EXPECT_FALSE(rows[2].ohneZeichnung);
    EXPECT_TRUE(rows[3].ohneZeichnung);
    EXPECT_TRUE(rows[2].kalkOk);
    EXPECT_EQ(rows[2].vkPreis, test::dec("12.50"));
    k.preiseSehen = false;
    rows = articles::artikelSuchen(*db, k);
    EXPECT_EQ(rows[2].vkPreis, db::Decimal());

    EXPECT_EQ(articles::anzahlText(0), s("0 Datensätze"));
    EXPECT_EQ(articles::anzahlText(1), s("1 Datensatz"));
    EXPECT_EQ(articles::anzahlText(2), s("2 Datensätze"));
}

TEST_P(ArtikelSuche, AHitCarriesItsColumnsAndOnRequestTheLastChange) {
    const qint64 huber = insert(s("person"), s("per_nid"), {{s("per_cname"), s("Huber")}});
    const QDateTime geaendert(QDate(2025, 3, 4), QTime(10, 11, 12));
    const qint64 id = artikel("7", "Flansch",
                              {{s("art_nfert"), 2}, {s("art_crev"), s("B")}, {s("art_cteil"), s("ZG-1")}, {s("art_cwerks"), s("S235")},
                               {s("art_dlaen"), geaendert}, {s("art_nuser"), huber}});
    ArtikelSuchKriterien k;
    k.bearbeitung = true;
    auto rows = articles::artikelSuchen(*db, k);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, id);
    EXPECT_EQ(rows[0].art, s("Baugruppe"));
    EXPECT_EQ(rows[0].nummer, s("7"));
    EXPECT_EQ(rows[0].revision, s("B"));
    EXPECT_EQ(rows[0].kurztext, s("Flansch"));
    EXPECT_EQ(rows[0].zeichnung, s("ZG-1"));
    EXPECT_EQ(rows[0].werkstoff, s("S235"));
    EXPECT_EQ(rows[0].bearbeitung, geaendert);
    EXPECT_EQ(rows[0].bearbeiter, s("Huber"));
    k.bearbeitung = false;
    rows = articles::artikelSuchen(*db, k);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].bearbeitung.isValid());
    EXPECT_EQ(rows[0].bearbeiter, QString());
}

TEST(ArtikelSucheRegeln, KindsAndFields) {
    const std::pair<int, int> ordner[] = {{2, 0}, {62, 1}, {63, 2}, {64, 5}, {997, 0}};
    for (auto [typ, art] : ordner)
        EXPECT_EQ(articles::artNachOrdnerTyp(typ), art) << typ;
    const std::pair<int, int> eintrag[] = {{0, 2}, {1, 62}, {2, 63}, {5, 64}, {4, 2}};
    for (auto [art, typ] : eintrag)
        EXPECT_EQ(articles::eintragTypNachArt(art), typ) << art;
    const auto felder = articles::suchFelder(*schema::Registry::instance().table(s("artikel")));
    EXPECT_TRUE(std::none_of(felder.begin(), felder.end(), [](auto& f) { return f.field == u"art_nid"; }));
    const auto nr = std::find_if(felder.begin(), felder.end(), [](auto& f) { return f.field == u"art_nnr"; });
    ASSERT_NE(nr, felder.end());
    EXPECT_EQ(nr->caption, s("Artikel-Nr."));
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelSuche, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
