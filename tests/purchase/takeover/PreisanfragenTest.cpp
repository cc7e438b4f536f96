// Further price requests to the other suppliers of a request's articles, and the purchase
// documents of one article, on both engines.
#include "frame/core/GlobalSettings.h"
#include "platform/db/StoredValues.h"
#include "purchase/takeover/Artikelbelege.h"
#include "purchase/takeover/WeiterePreisanfragen.h"
#include "tests/purchase/takeover/TakeoverTenant.h"

#include <QDate>
#include <QSqlQuery>

namespace mivo {
namespace {

using test::TakeoverTest;
using namespace purchase::takeover;
using db::Decimal;

// Each test runs on the tables that TakeoverTest::SetUp() has emptied, so a document, article or
// price row exists only if the test writes it. The dialog stubs here stand for the user: they
// answer at once, and message boxes are answered separately through meldungen.
class Preisanfragen : public TakeoverTest {
protected:
    // Writes one article and returns its key. The name argument wins over an art_cname in mehr,
    // since it is set last; other fields, such as art_nek for the purchase price cases, pass
    // through unchanged.
    qint64 artikel(const char* name, QVariantMap mehr = {}) {
        mehr[s("art_cname")] = s(name);
        return insert("artikel", "art_nid", std::move(mehr));
    }
    // Ties an article to a supplier by one artlief row. These rows decide whom
    // mehrereLieferanten() offers, and arl_cartnr is the number the copied position is expected to
    // carry. The defaults give price 0 and arl_nvpe 1, enough where a test looks only at the
    // suppliers.
    void preis(qint64 art, qint64 adr, const char* artnr, const char* preis = "0", bool haupt = false, const char* vpe = "1") {
        insert("artlief", "arl_nid", {{s("arl_nartid"), art}, {s("arl_nadrid"), adr}, {s("arl_cartnr"), s(artnr)}, {s("arl_npreis"), s(preis)},
                                      {s("arl_lkz"), haupt}, {s("arl_nvpe"), s(vpe)}});
    }
    // A picker that ticks everything offered and remembers what it was offered.
    WeitereDialoge alleAnkreuzen(QStringList* angeboten) {
        // The picker keeps the pointer, not a copy, so the list must outlive the call it is passed
        // to. Names are appended and never cleared here: a test that reuses a list has to clear it
        // first.
        WeitereDialoge d;
        d.lieferanten = [angeboten](const QString&, const std::vector<Lieferantenzeile>& zeilen) {
            std::vector<qint64> ids;
            for (const Lieferantenzeile& z : zeilen) {
                angeboten->append(z.kurzname);
                ids.push_back(z.adrid);
            }
            return std::optional<std::vector<qint64>>(ids);
        };
        return d;
    }
    // "BES" is the folder key that SetUp() writes together with a number range of the same key, so
    // a document made with these dialogs can draw a number. The refusal tests replace one of the
    // two callbacks and keep the other.
    ArtikelbelegDialoge ordnerBes() {
        ArtikelbelegDialoge d;
        d.ordner = [](int) { return std::optional<QString>(QStringLiteral("BES")); };
        d.recht = [](const QString&, int) { return true; };
        return d;
    }
};

TEST_P(Preisanfragen, CopiesForTheOtherSuppliersOfThePriceRows) {
    // A is the request's own supplier, so its price row for the sheet must not bring it into the
    // offer. B and C qualify through one article each.
    const qint64 a = lieferant("A");
    const qint64 eur = insert("waehrung", "wae_nid", {{s("wae_nfaktor"), s("0.9")}});
    const qint64 sko = insert("skonto", "sko_nid", {{s("sko_mbem"), s("14 Tage 2%")}, {s("sko_nsko1"), 2}, {s("sko_ntag1"), 14}, {s("sko_ntag"), 30}});
    const qint64 b = lieferant("B", "B GmbH");
    // lieferant() writes just the short name, so terms, currency and the two further keys are
    // added afterwards. C gets none of them, which lets the same call show the values without
    // terms.
    db().exec(s("UPDATE adresse SET adr_nwaeid = ?, adr_nskoid2 = ?, adr_nvsdid2 = 5, adr_nlbdid2 = 6 WHERE adr_nid = ?"), {eur, sko, b});
    const qint64 c = lieferant("C");
    const qint64 blech = artikel("Blech");
    const qint64 rohr = artikel("Rohr");
    preis(blech, a, "A-1");
    preis(blech, b, "B-1");
    preis(rohr, c, "C-2");
    // The ordered mark and the order date are set on purpose: a plain copy would carry them along,
    // and the checks below expect both cleared in each new request.
    const qint64 q = beleg(1, a, {{s("bes_nextid"), s("P-7")}, {s("bes_lbestellt"), true}, {s("bes_dbdate"), QDate(2026, 1, 5)}});
    const qint64 p1 = position(q, "001", "2", {{s("bdt_nartid"), blech}, {s("bdt_cartnr"), s("A-1")}, {s("bdt_npreis2"), s("3.5")}});
    position(q, "002", "1", {{s("bdt_nartid"), rohr}});
    // A position without an article has no price row to match, yet it must arrive in each copy.
    position(q, "003", "1", {{s("bdt_mpos"), s("ohne Artikel")}});
    // The value 9 names no row; it is a marker by which the copied link is found again under the
    // new document.
    insert("auftragbestell", "aub_nid", {{s("aub_nbesid"), q}, {s("aub_nbdtid"), p1}, {s("aub_nadtid"), 9}, {s("aub_nmenge"), s("2")}});
    // Two folder assignments of the same request, told apart by their type. The one of type 19 has
    // to follow into the copies, the one of type 12 has to stay behind.
    const qint64 typ19 = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("PA")}, {s("kat_ntyp"), 19}});
    const qint64 typ12 = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("X")}, {s("kat_ntyp"), 12}});
    insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), typ19}, {s("akt_nstatus"), 19}, {s("akt_nzuord"), q}});
    insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), typ12}, {s("akt_nstatus"), 12}, {s("akt_nzuord"), q}});
    // Another kind that happens to bear the number keeps its supplier out of nothing.
    const qint64 d = lieferant("D");
    preis(rohr, d, "D-2");
    beleg(0, d, {{s("bes_nextid"), s("P-7")}});

    QStringList angeboten;
    const WeitereErgebnis e = mehrereLieferanten(db(), q, alleAnkreuzen(&angeboten));
    // The order matters as well as the content: below, e.neu[0] is read as B's request and
    // e.neu[1] as C's.
    EXPECT_EQ(angeboten, QStringList({s("B"), s("C")}));
    // ASSERT, because the next lines index both entries.
    ASSERT_EQ(e.neu.size(), 2u);
    EXPECT_FALSE(e.vorlageLoeschen);
    const qint64 nb = e.neu[0];
    EXPECT_EQ(wert("bestell", "bes_nid", nb, "bes_nextid").toString().trimmed(), s("P-7"));
    EXPECT_EQ(wert("bestell", "bes_nid", nb, "bes_nadrid").toLongLong(), b);
    EXPECT_EQ(wert("bestell", "bes_nid", nb, "bes_mans").toString(), s("B GmbH"));
    EXPECT_EQ(wert("bestell", "bes_nid", nb, "bes_nvsdid").toInt(), 5);
    EXPECT_EQ(wert("bestell", "bes_nid", nb, "bes_nlbdid").toInt(), 6);
    EXPECT_EQ(wert("bestell", "bes_nid", nb, "bes_mzahltxt").toString(), s("14 Tage 2%"));
    EXPECT_EQ(db::storedDecimal(wert("bestell", "bes_nid", nb, "bes_nsk1")), Decimal(2));
    EXPECT_EQ(wert("bestell", "bes_nid", nb, "bes_nwaeid").toLongLong(), eur);
    // B's currency row holds the factor 0.9. C has no currency, so its request is expected to
    // carry the neutral factor 1.
    EXPECT_EQ(db::storedDecimal(wert("bestell", "bes_nid", nb, "bes_nfaktor")), *Decimal::parse(u"0.9"));
    EXPECT_EQ(db::storedDecimal(wert("bestell", "bes_nid", e.neu[1], "bes_nfaktor")), Decimal(1));
    for (const qint64 neu : e.neu) {
        EXPECT_FALSE(db::storedBool(wert("bestell", "bes_nid", neu, "bes_lbestellt")));
        // The comparison accepts a stored early date as well as a null one, since a null QDate
        // sorts before each valid date.
        EXPECT_LT(wert("bestell", "bes_nid", neu, "bes_dbdate").toDate(), QDate(1900, 1, 1));  // the empty date
        // The whole request is copied, not just the articles the supplier has a price row for:
        // three positions in B's copy although B lists one of them.
        EXPECT_EQ(anzahl("bestelldetails", s("bdt_nbesid = ?"), {neu}), 3);
        EXPECT_EQ(anzahl("katzuordnung", s("akt_nzuord = ? AND akt_nkatid = ?"), {neu, typ19}), 1);
        EXPECT_EQ(anzahl("katzuordnung", s("akt_nzuord = ? AND akt_nkatid = ?"), {neu, typ12}), 0);
        EXPECT_EQ(anzahl("auftragbestell", s("aub_nbesid = ? AND aub_nadtid = 9"), {neu}), 1);
        EXPECT_EQ(anzahl("bestelldetails", s("bdt_nbesid = ? AND bdt_mpos = 'ohne Artikel'"), {neu}), 1);
    }
    // The source position bears A-1. In B's copy it must have become B-1, and the pipe, which had
    // no number in the source, takes C-2 in C's copy.
    EXPECT_EQ(anzahl("bestelldetails", s("bdt_nbesid = ? AND bdt_nartid = ? AND bdt_cartnr = 'B-1'"), {nb, blech}), 1);
    EXPECT_EQ(anzahl("bestelldetails", s("bdt_nbesid = ? AND bdt_nartid = ? AND bdt_cartnr = 'C-2'"), {e.neu[1], rohr}), 1);
    // The family is complete: any of its requests offers nobody.
    for (const qint64 glied : {q, nb}) {
        angeboten.clear();
        EXPECT_TRUE(mehrereLieferanten(db(), glied, alleAnkreuzen(&angeboten)).neu.empty());
        EXPECT_TRUE(angeboten.isEmpty());
    }
}

TEST_P(Preisanfragen, OtherKindsCopyNothingAndATemplateAsksToBeDeleted) {
    // The loop does not call SetUp(), so rows pile up, but each pass works on its own document and
    // article. B's price row would make it a candidate for a price request, so the empty offer is
    // due to the kind.
    for (const int art : {11, 10, 4}) {
        SCOPED_TRACE(art);
        const qint64 q = beleg(art, lieferant("A"));
        const qint64 blech = artikel("Blech");
        position(q, "001", "1", {{s("bdt_nartid"), blech}});
        preis(blech, lieferant("B"), "B-1");
        QStringList angeboten;
        EXPECT_TRUE(mehrereLieferanten(db(), q, alleAnkreuzen(&angeboten)).neu.empty());
        EXPECT_TRUE(angeboten.isEmpty());
    }
    EXPECT_TRUE(meldungen->shown().empty());
    // Supplier 0 is what makes this request a template. With it the user is asked whether to
    // delete it, and the answer comes back in vorlageLoeschen; the test checks that flag, not a
    // deletion.
    const qint64 vorlage = beleg(1, 0, {{s("bes_nextid"), s("V-1")}});
    const qint64 blech = artikel("Blech");
    position(vorlage, "001", "1", {{s("bdt_nartid"), blech}});
    preis(blech, lieferant("E"), "E-1");
    // Answers are queued before the call that asks, because the scripted service replies without
    // waiting.
    meldungen->answerMessage(frame::ResultYes);
    QStringList angeboten;
    const WeitereErgebnis e = mehrereLieferanten(db(), vorlage, alleAnkreuzen(&angeboten));
    EXPECT_EQ(e.neu.size(), 1u);
    EXPECT_TRUE(e.vorlageLoeschen);
    EXPECT_EQ(meldungen->shownTexts().value(0), s("Möchte Sie die aktuelle Preisanfrage löschen?"));
}

TEST_P(Preisanfragen, BlockedSupplierIsAsked) {
    const qint64 q = beleg(1, lieferant("A"), {{s("bes_nextid"), s("P-9")}});
    const qint64 blech = artikel("Blech");
    position(q, "001", "1", {{s("bdt_nartid"), blech}});
    const qint64 b = lieferant("B");
    // The boolean literal comes from the database object, so that the same statement runs on each
    // engine.
    db().exec(s("UPDATE adresse SET adr_lsperre2 = %1, adr_msperre = 'Qualität' WHERE adr_nid = ?").arg(db().trueLiteral()), {b});
    preis(blech, b, "B-1");
    // No has to come first. It makes no request, so B is still free in the second pass; after a
    // Yes, B would already belong to the family of P-9 and not be offered again.
    for (const int antwort : {frame::ResultNo, frame::ResultYes}) {
        meldungen->answerMessage(antwort);
        QStringList angeboten;
        const WeitereErgebnis e = mehrereLieferanten(db(), q, alleAnkreuzen(&angeboten));
        EXPECT_EQ(e.neu.size(), antwort == frame::ResultYes ? 1u : 0u);
    }
    EXPECT_TRUE(meldungen->shownTexts().value(0).startsWith(s("Der Lieferant ist gesperrt!\r\n\r\nHinweistext für Sperre:\r\nQualität")));
}

TEST_P(Preisanfragen, DocumentsOfOneArticle) {
    const qint64 a = lieferant("A");
    const qint64 blech = artikel("Blech", {{s("art_nek"), s("4")}, {s("art_nnr"), s("4711")}});
    EXPECT_TRUE(artikelbelege(db(), blech, 0).empty());
    // The same article stands on two positions of this order, yet the order must be listed once:
    // four positions of kind 0 give three entries. The date three days back makes it overdue.
    const qint64 zwei = beleg(0, a, {{s("bes_nextid"), s("B-2")}, {s("bes_dldate"), QDate::currentDate().addDays(-3)}});
    position(zwei, "001", "1", {{s("bdt_nartid"), blech}});
    position(zwei, "002", "2", {{s("bdt_nartid"), blech}});
    // Same past date as the first order but complete, so the date alone must not make it overdue.
    const qint64 fertig = beleg(0, a, {{s("bes_nextid"), s("B-3")}, {s("bes_lerledigt"), true}, {s("bes_dldate"), QDate::currentDate().addDays(-3)}});
    position(fertig, "001", "1", {{s("bdt_nartid"), blech}});
    const qint64 ohneTermin = beleg(0, a, {{s("bes_nextid"), s("B-5")}});
    position(ohneTermin, "001", "1", {{s("bdt_nartid"), blech}});
    const qint64 anfrage = beleg(1, a, {{s("bes_nextid"), s("B-4")}});
    position(anfrage, "001", "1", {{s("bdt_nartid"), blech}});
    const std::vector<Artikelbeleg> liste = artikelbelege(db(), blech, 0);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0].besid, zwei);
    EXPECT_EQ(liste[0].lieferant, s("A"));
    EXPECT_TRUE(liste[0].ueberfaellig());
    EXPECT_FALSE(liste[1].ueberfaellig());  // complete: black
    EXPECT_FALSE(liste[2].ueberfaellig());  // no delivery date
    EXPECT_EQ(artikelbelege(db(), blech, 1).size(), 1u);
    EXPECT_EQ(artikelbelegTitel(1), s("Preisanfrage"));

    // Expected price and article number for a new document. Without a price row the number is the
    // article's own 4711, and the price depends on the setting: 0 gives 0, 1 gives art_nek, here
    // 4. With a price row of 5 and arl_nvpe 2 the price is 5 x 2 = 10 and the number the
    // supplier's A-9.
    struct Fall {
        const char* name;
        bool preiszeile;
        const char* standardpreis;
        const char* preis2;
        const char* artnr;
    };
    const Fall faelle[] = {
        {"no price row, standardpreis 0", false, "0", "0", "4711"},
        {"no price row, standardpreis 1", false, "1", "4", "4711"},
        {"the supplier's price row", true, "0", "10", "A-9"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Called by hand, since the framework runs it once per test and not per case. It empties
        // the tables and starts a new message service.
        SetUp();
        const qint64 l = lieferant("L");
        const qint64 art = artikel("Rohr", {{s("art_nek"), s("4")}, {s("art_nnr"), s("4711")}});
        if (f.preiszeile)
            preis(art, l, "A-9", "5", false, "2");
        frame::saveglobsetting(s("standardpreis"), s(f.standardpreis));
        // The article goes in negated, which tells it apart from the key of a sales position in
        // the same parameter.
        const std::optional<qint64> neu = artikelbelegAnlegen(db(), -art, 1, l, ordnerBes());
        ASSERT_TRUE(neu);
        EXPECT_EQ(wert("bestell", "bes_nid", *neu, "bes_nstatus").toInt(), 1);
        EXPECT_EQ(wert("bestell", "bes_nid", *neu, "bes_nadrid").toLongLong(), l);
        EXPECT_FALSE(wert("bestell", "bes_nid", *neu, "bes_nextid").toString().trimmed().isEmpty());
        EXPECT_EQ(anzahl("katzuordnung", s("akt_nzuord = ? AND akt_nstatus = 19"), {*neu}), 1);
        QSqlQuery p = db().exec(s("SELECT bdt_npos, bdt_npreis2, bdt_cartnr, bdt_nadtid, bdt_nmenge FROM bestelldetails WHERE bdt_nbesid = ?"), {*neu});
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p.value(0).toString().trimmed(), s("001"));
        EXPECT_EQ(db::storedDecimal(p.value(1)), *Decimal::parse(QString::fromUtf8(f.preis2)));
        EXPECT_EQ(p.value(2).toString().trimmed(), s(f.artnr));
        EXPECT_EQ(p.value(3).toLongLong(), 0);  // no sales position, not the negated article
        EXPECT_EQ(db::storedDecimal(p.value(4)), Decimal(1));
        EXPECT_FALSE(p.next());
    }
    // SetUp() does not reset this setting, so it is put back for the tests that follow.
    frame::saveglobsetting(s("standardpreis"), s("0"));
}

TEST_P(Preisanfragen, DocumentOfOneArticleRefused) {
    const qint64 art = artikel("Rohr");
    ArtikelbelegDialoge keinOrdner = ordnerBes();
    keinOrdner.ordner = [](int) { return std::optional<QString>(); };
    EXPECT_FALSE(artikelbelegAnlegen(db(), -art, 0, 0, keinOrdner));
    ArtikelbelegDialoge keinRecht = ordnerBes();
    keinRecht.recht = [](const QString&, int) { return false; };
    EXPECT_FALSE(artikelbelegAnlegen(db(), -art, 0, 0, keinRecht));
    EXPECT_FALSE(artikelbelegAnlegen(db(), -99999, 0, 0, ordnerBes()));
    // One message for each of the three calls above, in their order, so no call shows a second box
    // or stays silent.
    EXPECT_EQ(meldungen->shownTexts(), QStringList({s("Sie haben keine Kategorie gewählt"), s("Sie haben für diesen Vorgang keine Berechtigung"),
                                                    s("Der Artikel ist nicht mehr vorhanden.")}));
    EXPECT_EQ(anzahl("bestell"), 0);
    EXPECT_EQ(anzahl("bestelldetails"), 0);
}

// Runs each test of the suite once per engine; the engine reaches SetUp() through GetParam().
INSTANTIATE_TEST_SUITE_P(Engines, Preisanfragen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
