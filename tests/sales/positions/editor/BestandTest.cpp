/*
 * Writes articles, documents and positions into a tenant database, opens a position in an editor
 * and checks what the sales functions make of its buffered record. The functions change that
 * record; the tables follow only on a commit, which is why some checks read the cursor and others
 * the stored row. Pickers, forms and the calculation are replaced by callbacks handed to
 * setPositionDienste and setKalkDienste. That registration is state outside the editor, so a test
 * that sets callbacks also clears them at its end.
 */
#include "tests/sales/positions/editor/MengenTenant.h"

#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionsBestand.h"
#include "stock/StockTotals.h"
#include "articles/KalkDienste.h"
#include "frame/rights/Rights.h"
#include "sales/positions/editor/NeuesProdukt.h"

namespace mivo::test {
namespace {

using Bestand = MengenTenant;

// The stock display of the main page: red below the position's quantity; articles with the
// second stock flag show stock less reserved; without master article it stays empty.
TEST_P(Bestand, StockDisplay) {
    // Red means strictly below the quantity: 10 in stock against 12 is red, 10 against 10 is not.
    // With the second stock flag the display is 10 - 3 = 7, which is red against a quantity of 8
    // although the plain stock would cover it.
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
        // The display follows adt_nartid2; a 0 there stands for a position without master article,
        // even though the article row itself exists.
        auto edit = editor(pos(dokument(11), "1", f.menge, {{s("adt_nartid2"), f.artikel ? art : 0}}));
        const sales::BestandsAnzeige a = sales::bestandAktualisieren(*edit);
        EXPECT_EQ(a.stammartikel, f.artikel);
        EXPECT_EQ(a.bestand, dez(f.bestand));
        EXPECT_EQ(a.auftragsbestand, f.artikel ? db::Decimal(4) : db::Decimal());
        EXPECT_EQ(a.rot, f.rot);
        // The stock check takes the article directly and subtracts the reserved amount whatever
        // the flag says, so it gives 10 - 3 = 7 even where the display shows 10 or nothing.
        EXPECT_EQ(stock::bestandspruefung(*db, art), db::Decimal(7));
    }
}

// An empty supplier comes from the calculation article's main supplier; a set one stays.
TEST_P(Bestand, EmptySupplierFromTheMainSupplierRow) {
    const qint64 kalk = artikel("K");
    insert("artlief", "arl_nid", {{s("arl_nartid"), kalk}, {s("arl_nadrid"), 501}});
    // Only the second row carries the arl_lkz flag, so the expected 502 proves that the flag
    // decides and not the order in which the rows were written.
    insert("artlief", "arl_nid", {{s("arl_nartid"), kalk}, {s("arl_nadrid"), 502}, {s("arl_lkz"), true}});
    // A supplier of 0 counts as empty and is replaced by 502. The 77 has no supplier row for this
    // article and still stays, since a value that is already set is not compared with the
    // article's suppliers.
    for (auto [vorher, nachher] : {std::pair{0, 502}, {77, 77}}) {
        auto edit = editor(pos(dokument(11), "1", "1", {{s("adt_nartid"), kalk}, {s("adt_nadrid"), vorher}}));
        sales::bestandAktualisieren(*edit);
        EXPECT_EQ(edit->position().value(s("adt_nadrid")).toInt(), nachher);
    }
}

// Which of the two stock fields appear depends on the master article: with art_llager both,
// without it only the stock, and with no article neither.
TEST_P(Bestand, StockFieldsDecidedAtOpening) {
    const qint64 lager = artikel("L", {{s("art_llager"), true}});
    const qint64 ohne = artikel("O");
    const qint64 auf = dokument(11);
    // The article is created without an order stock, so this second position over 5 gives the
    // recomputation a quantity to find.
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

// Only the order kind 11 yields a call; kind 10 gives none. The quantity comes from adt_nmenge3,
// so 2.5 stays 2.5 and 0 becomes 1; the position's own quantity of 4 is not used in either case.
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
        // Has to stop the test on a mismatch, because f.menge is dereferenced further down
        // whenever a call exists.
        ASSERT_EQ(aufruf.has_value(), f.menge.has_value());
        if (!aufruf)
            continue;
        // The call describes a new record: its own id is 0, while the position it starts from
        // travels in ncopy and the order in naufid.
        EXPECT_EQ(aufruf->nid, 0);
        EXPECT_EQ(aufruf->naufid, auf);
        EXPECT_EQ(aufruf->ncopy, p);
        EXPECT_TRUE(aufruf->reklamation);
        EXPECT_EQ(aufruf->nmenge, dez(*f.menge));
    }
    // No position form is registered in this test, so creating the complaint returns false and
    // tells the user instead of failing silently.
    auto edit = editor(pos(dokument(11), "1", "1"));
    EXPECT_FALSE(sales::reklamationErstellen(*edit));
    EXPECT_EQ(messages.shownTexts().value(0), s("Das Positionsformular ist nicht verfügbar."));
}

// The chosen serial number is bound in the editor's buffers; a row not found is told, and the
// position's serial-number text is brought in line either way.
TEST_P(Bestand, SerialNumberAssignment) {
    const qint64 art = artikel("S");
    const qint64 auf = dokument(11);
    const qint64 p = pos(auf, "1", "1", {{s("adt_nartid2"), art}});
    // The serial number starts out bound to position 999, so the later checks show that an
    // existing binding is overwritten.
    const qint64 ser = insert("seriennr", "ser_nid", {{s("ser_cser"), s("SN-1")}, {s("ser_nadtid"), 999}});
    auto edit = editor(p);
    // Without a registered picker the command gives up with a message, which is why the callbacks
    // are set only after this check.
    EXPECT_FALSE(sales::seriennummerZuordnen(*edit));
    EXPECT_EQ(messages.shownTexts().value(0), s("Auswahl Seriennummern nicht verfügbar"));

    qint64 gewaehlt = ser;
    int abgeglichen = 0;
    sales::PositionDienste dienste;
    // Captured by reference, so changing gewaehlt later steers the same picker without registering
    // it again.
    dienste.seriennummerWaehlen = [&] { return gewaehlt; };
    // Counts only calls for this position; a call with another id would leave the counter
    // unchanged and fail the final comparison.
    dienste.seriennummer = [&](db::DataSession&, qint64 adtid) { abgeglichen += adtid == p; };
    sales::setPositionDienste(dienste);
    EXPECT_TRUE(sales::seriennummerZuordnen(*edit));
    EXPECT_EQ(field("seriennr", "ser_nadtid", "ser_nid", ser).toInt(), 999);  // stored with OK
    ASSERT_TRUE(edit->session().commitAll().ok);
    EXPECT_EQ(field("seriennr", "ser_nadtid", "ser_nid", ser).toInt(), p);
    EXPECT_EQ(field("seriennr", "ser_naufid", "ser_nid", ser).toInt(), auf);
    EXPECT_EQ(field("seriennr", "ser_nartid", "ser_nid", ser).toInt(), art);

    // An id without a row still returns true: the user is told, and the serial-number text is
    // brought in line all the same.
    gewaehlt = ser + 1000;
    EXPECT_TRUE(sales::seriennummerZuordnen(*edit));
    EXPECT_EQ(messages.shownTexts().value(1), s("Datensatz wurde nicht gefunden!"));
    // 0 stands for a closed picker. The command returns false and does not touch the text, so the
    // counter stays at 2: one for the row found, one for the row not found.
    gewaehlt = 0;
    EXPECT_FALSE(sales::seriennummerZuordnen(*edit));
    EXPECT_EQ(abgeglichen, 2);
    // The callbacks refer to local variables of this test and must not stay registered once it has
    // ended.
    sales::setPositionDienste({});
}

// Needs no database and therefore runs once, not per engine. Folder type 4 has no article kind and
// gives -1.
TEST(NeuesProdukt, ArticleKindOfTheFolder) {
    for (auto [typ, art] : {std::pair{2, 0}, {62, 1}, {63, 2}, {64, 5}, {4, -1}})
        EXPECT_EQ(sales::artikelArtAusOrdnertyp(typ), art) << typ;
}

// The new article becomes the master article; a fixed price stays; every way out gives the
// folder key back; a closed picker or form changes nothing.
TEST_P(Bestand, NewArticleFromThePosition) {
    struct Fall {
        const char* name;
        std::optional<sales::ArtikelOrdnerWahl> ordner;
        bool gespeichert, fix;
        const char* meldung;  // nullptr: none
        bool uebernommen;
    } faelle[] = {
        {"product folder", sales::ArtikelOrdnerWahl{true, s("P1"), 62}, true, false, nullptr, true},
        {"fixed price", sales::ArtikelOrdnerWahl{true, s("P1"), 62}, true, true, nullptr, true},
        {"form closed without saving", sales::ArtikelOrdnerWahl{true, s("P1"), 62}, false, false, nullptr, false},
        {"picker cancelled", std::nullopt, true, false, nullptr, false},
        {"no folder chosen", sales::ArtikelOrdnerWahl{false, {}, 0}, true, false, "Sie haben keine Kategorie gewählt", false},
        {"no right to create", sales::ArtikelOrdnerWahl{true, s("GESPERRT"), 63}, true, false,
         "Sie haben für diesen Vorgang keine Berechtigung", false},
    };
    insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("GESPERRT")}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), 1}});
    // The right was written straight into the table, so the rights are invalidated to make the
    // next check work from the new row.
    frame::invalidateRights();
    articles::KalkDienste kalk;
    // Returns an empty price, so the 13.75 expected below can only come from the article form's
    // answer.
    kalk.kalkulieren = [](db::DataSession&, const articles::KalkulierenAufruf&) { return db::Decimal(); };
    articles::setKalkDienste(kalk);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The long name is empty to force the fallback to the short text. The article's own price
        // of 12.5 differs from the 13.75 the form returns, which shows which of the two is taken
        // over.
        const qint64 neu = artikel("NEU", {{s("art_cname"), s("")}, {s("art_ckbez"), s("Halter")}, {s("art_nvk"), s("12.5")},
                                           {s("art_nbreit"), 40}, {s("art_ndu2"), s("2.5")}, {s("art_nparam6"), 6}});
        const qint64 alt = artikel("ALT");
        // The position starts with values that a successful run must replace, among them the copy
        // id 9, the text and the width 1, so a field left alone would show up.
        const qint64 p = pos(dokument(11), "1", "1",
                             {{s("adt_nartid"), alt}, {s("adt_nartid2"), alt}, {s("adt_ncpyid"), 9}, {s("adt_mpos"), s("alt")},
                              {s("adt_nvko"), 99}, {s("adt_lfixpreis"), f.fix}, {s("adt_nbreit"), 1}});
        // This article points back to the position through art_nadtid; that makes it the
        // position's calculation, which the form receives as quelle.
        const qint64 kalkulation = artikel("KALK", {{s("art_nadtid"), p}});
        auto edit = editor(p);
        edit->akt_ckey = s("VORHER");
        std::optional<sales::NeuerArtikelAufruf> aufgerufen;
        int geloescht = 0;
        sales::PositionDienste dienste;
        dienste.artikelOrdnerWaehlen = [&] { return f.ordner; };
        dienste.artikelNeu = [&](const sales::NeuerArtikelAufruf& a) -> std::optional<sales::NeuerArtikel> {
            aufgerufen = a;
            // The folder key is in force only while the form is open; after the command it must
            // read VORHER again, also when the picker or the form was cancelled.
            EXPECT_EQ(edit->akt_ckey, s("P1"));
            if (!f.gespeichert)
                return std::nullopt;
            return sales::NeuerArtikel{neu, dez("13.75")};
        };
        dienste.kalkloeschen = [&](sales::PositionEdit&) { ++geloescht; };
        sales::setPositionDienste(dienste);
        // Messages pile up over the cases, so each case compares with the count it started from.
        const std::size_t vorher = messages.shown().size();
        EXPECT_EQ(sales::neuesProdukt(*edit), f.uebernommen);
        EXPECT_EQ(edit->akt_ckey, s("VORHER"));
        if (f.meldung) {
            ASSERT_EQ(messages.shown().size(), vorher + 1);
            EXPECT_EQ(messages.shown().back().text, s(f.meldung));
        } else {
            EXPECT_EQ(messages.shown().size(), vorher);
        }
        db::Cursor& c = edit->position();
        if (!f.uebernommen) {
            // A way out without a new article must leave the buffer untouched; otherwise a later
            // OK would store a half-made change.
            EXPECT_FALSE(edit->session().hasPendingChanges());
            continue;
        }
        ASSERT_TRUE(aufgerufen);
        // Folder type 62 leads to article kind 1.
        EXPECT_EQ(aufgerufen->art, 1);
        EXPECT_EQ(aufgerufen->quelle, kalkulation);
        EXPECT_EQ(aufgerufen->adtid, p);
        EXPECT_EQ(geloescht, 1);
        EXPECT_EQ(c.value(s("adt_nartid")).toInt(), neu);
        EXPECT_EQ(c.value(s("adt_nartid2")).toInt(), neu);
        EXPECT_EQ(c.value(s("adt_ncpyid")).toInt(), 0);
        EXPECT_EQ(c.value(s("adt_mpos")).toString(), s("Halter"));  // the short text when the long one is empty
        EXPECT_EQ(c.value(s("adt_nbreit")).toDecimal(), db::Decimal(40));
        EXPECT_EQ(c.value(s("adt_ndu2")).toDecimal(), dez("2.5"));
        EXPECT_EQ(c.value(s("adt_nparam6")).toDecimal(), db::Decimal(6));
        // With the fixed price flag the old 99 survives, without it the 13.75 from the form
        // replaces it. The other fields are taken over in both cases.
        EXPECT_EQ(c.value(s("adt_nvko")).toDecimal(), f.fix ? db::Decimal(99) : dez("13.75"));
        EXPECT_EQ(field("auftragdetail", "adt_nartid2", "adt_nid", p).toInt(), alt);  // stored with OK
    }
    sales::setPositionDienste({});
    articles::setKalkDienste({});
}

// Runs each TEST_P above once per database engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Bestand, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
