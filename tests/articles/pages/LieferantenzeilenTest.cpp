// The supplier prices page's rules on both engines: rows added, copied and deleted, the one
// standard supplier and its price in the article, the supplier's currency, rows of an article
// not stored yet, and the average delivery time.
#include "tests/articles/ArticleTenant.h"

#include "articles/pages/Lieferantenzeilen.h"
#include "platform/db/Cursor.h"

namespace mivo::articles::pages {
namespace {

Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }
QString s(const char* text) { return QString::fromUtf8(text); }

class Lieferantenzeilen : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"adresse", "bestell", "feiertag"});
        art = insert(s("artikel"), s("art_nid"), {{s("art_nek"), 7}, {s("art_nvk"), 20}});
        sitzung = session();
        sitzung->openTable(s("artikel"), s("artikel"), db::OpenSpec::byKey(s("art_nid"), art)).first();
        sitzung->openTable(s("artlief"), s("artlief"), db::OpenSpec::byKey(s("arl_nartid"), art));
    }
    db::Cursor& zeilen() { return *sitzung->cursor(kArtlief); }
    db::Cursor& artikel() { return *sitzung->cursor(s("artikel")); }
    LieferantenSitzung gespeichert(bool ja = true) { return {*sitzung, ja}; }
    int gespeicherteZeilen() {
        return scalar(s("SELECT COUNT(*) FROM artlief WHERE arl_nartid = ? AND row_deleted = ") + db->falseLiteral(), {art}).toInt();
    }
    Decimal gespeichert(const char* sql, qint64 id) { return db::Value(scalar(s(sql), {id}).toString()).toDecimal(); }
    bool standard(qint64 id) { return scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {id}).toBool(); }
    void typen(const char* feld, const db::Value& wert) { zeilen().setValue(s(feld), wert); }

    qint64 art = 0;
    std::unique_ptr<db::DataSession> sitzung;
};

// The rows of one article as the page edits them, each step committed at once.
TEST_P(Lieferantenzeilen, StandardSupplierCopyAndDelete) {
    QString cmsg;
    const qint64 erste = lieferantHinzufuegen(gespeichert(), art);
    ASSERT_TRUE(lieferantAuffrischen(gespeichert(), cmsg));
    EXPECT_TRUE(standard(erste)) << "the first row of the article is the standard supplier";
    EXPECT_EQ(gespeichert("SELECT art_nek FROM artikel WHERE art_nid = ?", art), d("0"))
        << "priced 0 and, under ekpreis_auto 0, its 0 written into the article";

    typen("arl_npreis2", db::Value(d("25")));
    typen("arl_nvpe", db::Value(d("10")));
    ASSERT_TRUE(lieferantAuffrischen(gespeichert(), cmsg));
    EXPECT_EQ(gespeichert("SELECT arl_npreis FROM artlief WHERE arl_nid = ?", erste), d("2.5"));

    const qint64 zweite = lieferantHinzufuegen(gespeichert(), art);
    EXPECT_FALSE(standard(zweite)) << "the article has a standard supplier already";
    EXPECT_EQ(gespeichert("SELECT arl_nvpe FROM artlief WHERE arl_nid = ?", zweite), d("1"));

    ASSERT_TRUE(zeilen().locateById(erste));
    const qint64 kopie = lieferantKopieren(gespeichert());
    ASSERT_TRUE(lieferantAuffrischen(gespeichert(), cmsg));
    EXPECT_NE(kopie, erste);
    EXPECT_FALSE(standard(kopie));
    EXPECT_EQ(gespeichert("SELECT arl_nvpe FROM artlief WHERE arl_nid = ?", kopie), d("10")) << "the copy keeps its price unit";
    EXPECT_EQ(gespeichert("SELECT arl_npreis FROM artlief WHERE arl_nid = ?", kopie), d("2.5")) << "and so its unit price";

    // Ticking the copy makes it the only standard row; its price reaches the article.
    typen("arl_npreis2", db::Value(d("30")));
    ASSERT_TRUE(lieferantAuffrischen(gespeichert(), cmsg));
    int vkLaeufe = 0;
    standardlieferantGeklickt(gespeichert(), true, [&] { ++vkLaeufe; });
    EXPECT_TRUE(standard(kopie));
    EXPECT_FALSE(standard(erste));
    EXPECT_EQ(artikel().value(s("art_nek")).toDecimal(), d("3.00"));
    EXPECT_EQ(vkLaeufe, 0) << "the sales price follows neither costing nor purchase price";

    // Unticking still writes the row's price and leaves no standard supplier.
    typen("arl_npreis2", db::Value(d("40")));
    ASSERT_TRUE(lieferantAuffrischen(gespeichert(), cmsg));
    artikel().setValue(s("art_lvk2"), true);
    standardlieferantGeklickt(gespeichert(), false, [&] { ++vkLaeufe; });
    EXPECT_EQ(artikel().value(s("art_nek")).toDecimal(), d("4.00"));
    EXPECT_EQ(vkLaeufe, 1) << "with art_lvk2 the host's sales price method runs";
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artlief WHERE arl_nartid = ? AND arl_lkz = ") + db->trueLiteral(), {art}).toInt(), 0);

    // A deletion waits for the next commit of all rows; the first remaining row becomes current.
    ASSERT_TRUE(zeilen().locateById(zweite));
    lieferantLoeschen(gespeichert());
    EXPECT_EQ(zeilen().id(), erste);
    EXPECT_EQ(gespeicherteZeilen(), 3);
    standardlieferantGeklickt(gespeichert(), true, {});
    EXPECT_EQ(gespeicherteZeilen(), 2);
    EXPECT_TRUE(standard(erste));
}

// An article the form has not stored yet: nothing reaches the tables until its save commits
// the buffers; a cancel (dropping the buffers) leaves no row behind.
TEST_P(Lieferantenzeilen, RowsOfAnArticleNotStoredYetStayBuffered) {
    QString cmsg;
    const qint64 id = lieferantHinzufuegen(gespeichert(false), art);
    typen("arl_npreis2", db::Value(d("12")));
    ASSERT_TRUE(lieferantAuffrischen(gespeichert(false), cmsg));
    lieferantKopieren(gespeichert(false));
    standardlieferantGeklickt(gespeichert(false), true, {});
    EXPECT_EQ(gespeicherteZeilen(), 0);
    EXPECT_EQ(gespeichert("SELECT art_nek FROM artikel WHERE art_nid = ?", art), d("7")) << "the article's stored price is untouched";
    EXPECT_EQ(artikel().value(s("art_nek")).toDecimal(), d("12.00")) << "the buffer has the price";
    ASSERT_TRUE(sitzung->commitAll().ok);
    EXPECT_EQ(gespeicherteZeilen(), 2);
    EXPECT_FALSE(standard(id)) << "the copy was ticked last";
    lieferantHinzufuegen(gespeichert(false), art);
    sitzung->revertAll();
    EXPECT_EQ(gespeicherteZeilen(), 2);
}

TEST_P(Lieferantenzeilen, TheSuppliersCurrencyAndTheCurrencyLookup) {
    const qint64 usd = insert(s("waehrung"), s("wae_nid"), {{s("wae_ckbez"), s("USD")}, {s("wae_nfaktor"), 1.2}});
    const qint64 chf = insert(s("waehrung"), s("wae_nid"), {{s("wae_ckbez"), s("CHF")}, {s("wae_nfaktor"), 0.9}});
    const qint64 amerika = insert(s("adresse"), s("adr_nid"), {{s("adr_nwaeid"), usd}});
    const qint64 inland = insert(s("adresse"), s("adr_nid"), {});
    lieferantHinzufuegen(gespeichert(), art);
    const struct {
        const char* name;
        std::function<bool()> tun;
        bool geaendert;
        qint64 waehrung;
    } faelle[] = {
        {"supplier with a currency", [&] { return lieferantenwaehrungUebernehmen(*sitzung, amerika); }, true, usd},
        {"the same supplier again", [&] { return lieferantenwaehrungUebernehmen(*sitzung, amerika); }, false, usd},
        {"supplier without a currency keeps the row's", [&] { return lieferantenwaehrungUebernehmen(*sitzung, inland); }, false, usd},
        {"empty supplier", [&] { return lieferantenwaehrungUebernehmen(*sitzung, 0); }, false, usd},
        {"currency chosen directly", [&] { return waehrungSetzen(*sitzung, chf); }, true, chf},
        {"empty currency id does nothing", [&] { return waehrungSetzen(*sitzung, 0); }, false, chf},
        {"unknown currency gives euro", [&] { return waehrungSetzen(*sitzung, chf + 99); }, true, 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.tun(), f.geaendert) << f.name;
        EXPECT_EQ(zeilen().value(s("arl_nwaeid")).toInt(), f.waehrung) << f.name;
    }
    EXPECT_EQ(listenpreisLabel(*db, usd), s("Listenpreis (USD)"));
    EXPECT_EQ(preisEinheit(*db, 0), s("Stück"));
    EXPECT_EQ(preisEinheit(*db, unit(s("kg "), 3)), s("kg"));
}

TEST_P(Lieferantenzeilen, AlloySurchargeTooltipOfThePreviousPrice) {
    EXPECT_EQ(legierungsTip(*sitzung), QString()) << "no row";
    lieferantHinzufuegen(gespeichert(), art);
    artikel().setValue(s("art_ngew"), db::Value(d("2.5")));
    const struct {
        const char* einheit;
        int typ;
        const char* lz2;
        const char* tip;
    } faelle[] = {
        {"kg", 3, "0.4", "Legierungszuschlag 0,40 per kg"},
        {"Stück", 4, "0.4", "Legierungszuschlag 1,00 per Stck"},
        {"Meter", 1, "0.333", "Legierungszuschlag 0,83 per lfdm"},
        {"Stunde", 5, "2", "Legierungszuschlag 2,00 per Std"},
        {"Prozent", 6, "0.4", ""},
        {"kg", 3, "0", ""},
    };
    for (const auto& f : faelle) {
        artikel().setValue(s("art_neinid"), unit(s(f.einheit), f.typ));
        zeilen().setValue(s("arl_nlz2"), db::Value(d(f.lz2)));
        if (db::Cursor* e = sitzung->cursor(s("mengeneinheit")))
            e->requery();  // the unit made just now
        EXPECT_EQ(legierungsTip(*sitzung), s(f.tip)) << f.einheit << " " << f.lz2;
    }
}

TEST_P(Lieferantenzeilen, AverageDeliveryTimeInWorkingDays) {
    const qint64 lief = insert(s("adresse"), s("adr_nid"), {});
    const auto bestellung = [&](int status, const QDate& datum, const QDate& liefertag, qint64 artikel) {
        const qint64 b = insert(s("bestell"), s("bes_nid"), {{s("bes_nadrid"), lief}, {s("bes_nstatus"), status}, {s("bes_dbdate"), datum}});
        insert(s("bestelldetails"), s("bdt_nid"), {{s("bdt_nbesid"), b}, {s("bdt_nartid"), artikel}, {s("bdt_dldate2"), liefertag.isValid() ? QVariant(liefertag) : QVariant(QDate(1, 1, 1))}});
    };
    EXPECT_FALSE(lieferzeitSchnitt(*db, art, lief)) << "no orders: empty";
    bestellung(0, QDate(2026, 3, 2), QDate(2026, 3, 6), art);   // Monday to Friday: 5
    bestellung(0, QDate(2026, 3, 6), QDate(2026, 3, 9), art);   // Friday to Monday: 2
    bestellung(1, QDate(2026, 3, 2), QDate(2026, 3, 31), art);  // a price request does not count
    bestellung(0, QDate(2026, 3, 2), QDate(2026, 3, 31), art + 1);
    bestellung(0, QDate(2026, 3, 2), QDate(), art);            // no delivery date
    const std::optional<Decimal> schnitt = lieferzeitSchnitt(*db, art, lief);
    ASSERT_TRUE(schnitt);
    EXPECT_EQ(*schnitt, d("3.5"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Lieferantenzeilen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::articles::pages
