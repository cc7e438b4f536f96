/*
 * Checks supplier price runs, the price entry list and the parsing of typed values; the cases with
 * stored prices run once per database engine. Each of those inserts articles and supplier rows,
 * calls the price function on the shared db handle and reads single columns back as text with two
 * decimals. Prices stay stored between the steps of a test, so a later step starts from what the
 * one before it left. The parsing cases need no database.
 */
#include "tests/articles/prices/PriceTenant.h"

#include "purchase/EkPreisanpassung.h"
#include "articles/prices/EkPreisliste.h"
#include "platform/db/DbError.h"

#include <functional>

using namespace mivo;
using articles::PreisEinstellungen;
using articles::prices::Artikelliste;
using purchase::EkAnpassung;
using test::dec;

namespace {

class EkPreisanpassung : public test::PriceTenant {
protected:
    // The fourth argument stays empty and the settings are default-built, so within a test the
    // outcome varies only with the list, the options and the rows already stored.
    articles::prices::PreisLauf lauf(const Artikelliste& liste, const EkAnpassung& o) {
        return purchase::preisanpassung(*db, liste, o, {}, PreisEinstellungen{});
    }
    // Leaves inEuro at its default, so the value counts as a percentage. Passing 0 as the supplier
    // means no restriction to one supplier.
    EkAnpassung prozent(const char* wert, qint64 lief) {
        EkAnpassung o;
        o.aenderung = dec(wert);
        o.lieferant = lief;
        return o;
    }
};

// The worked cases of the options, each on a fresh pair of articles.
TEST_P(EkPreisanpassung, OptionsChangeTheSupplierRowsAndTheArticle) {
    // The options are built by a function per case, so each run gets its own object and one case
    // cannot leak a setting into the next.
    struct Fall {
        const char* name;
        std::function<EkAnpassung(qint64 lief)> optionen;
        QVariantMap zeile;       // the row of supplier A
        const char* npreis2;     // its list price afterwards
        const char* npreis3;     // its previous list price
        const char* npreisw;     // its foreign list price
        const char* nek;         // the article's purchase price afterwards
    };
    // No foreign price is given here, yet a price change is expected to fill arl_npreisw as well:
    // 50 plus 10 % gives 55.00 in both columns. Without a price change it stays at 0.00, as the
    // discount case shows.
    const QVariantMap euro{{s("arl_npreis2"), 50}, {s("arl_lkz"), true}};
    const QVariantMap fremd{{s("arl_npreis2"), 50}, {s("arl_npreisw"), 60}, {s("arl_nwaeid"), dollar}, {s("arl_lkz"), true}};
    // The cut by 99.99 % tests the rounding: 50 × 0.0001 = 0.005, which is stored as 0.01 and not
    // as 0.00.
    const std::vector<Fall> faelle = {
        {"plus 10 %", [this](qint64 l) { return prozent("10", l); }, euro, "55.00", "50.00", "55.00", "55.00"},
        {"fremde Währung", [this](qint64 l) { return prozent("10", l); }, fremd, "55.00", "50.00", "66.00", "55.00"},
        {"minus 2,50 €", [this](qint64 l) {
             // With inEuro the same field is an amount: 50 − 2.50 = 47.50. Read as a percentage it
             // would give 48.75.
             EkAnpassung o = prozent("-2.50", l);
             o.inEuro = true;
             return o;
         }, euro, "47.50", "50.00", "47.50", "47.50"},
        {"Schnitt -99,99 %", [this](qint64 l) { return prozent("-99.99", l); }, euro, "0.01", "50.00", "0.01", "0.01"},
        {"Rabatt und Zuschläge", [](qint64 l) {
             // A discount leaves the list price at 50.00 and only lowers the article's purchase
             // price: 50 less 10 % is 45.00. The surcharge is set to 0 and adds nothing.
             EkAnpassung o;
             o.lieferant = l;
             o.rabatt = dec("10");
             o.legierung = dec("0");
             return o;
         }, euro, "50.00", "50.00", "0.00", "45.00"},
        {"Währung gesetzt", [this](qint64 l) {
             // Setting the currency converts nothing: the list price stays 50.00, the foreign
             // price 60.00 and the purchase price 50.00.
             EkAnpassung o;
             o.lieferant = l;
             o.waehrung = dollar;
             return o;
         }, QVariantMap{{s("arl_npreis2"), 50}, {s("arl_npreisw"), 60}, {s("arl_lkz"), true}}, "50.00", "50.00", "60.00", "50.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 a = artikel("A", {{s("art_nek"), 50}});
        const qint64 zeileA = zeile(a, lieferantA, f.zeile);
        // This row belongs to the same article but to another supplier and lacks the standard
        // mark. The run still reports 1, because it counts articles and not their rows.
        const qint64 zeileB = zeile(a, lieferantB, {{s("arl_npreis2"), 30}});
        const auto ergebnis = lauf({{true, a}}, f.optionen(lieferantA));
        ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
        EXPECT_EQ(ergebnis.angepasst, 1);
        EXPECT_EQ(arl("arl_npreis2", zeileA), s(f.npreis2));
        EXPECT_EQ(arl("arl_npreis3", zeileA), s(f.npreis3));
        EXPECT_EQ(arl("arl_npreisw", zeileA), s(f.npreisw));
        EXPECT_EQ(art("art_nek", a), s(f.nek));
        EXPECT_EQ(arl("arl_npreis2", zeileB), s("30.00"));  // another supplier's row stays
    }
}

// Supplier A starts without a row on the article. The two runs build on each other: the first
// raises the article's price from 20 to 22.00, the second begins with that 22.00.
TEST_P(EkPreisanpassung, ArticlesWithoutTheSuppliersRow) {
    // Without the standard option the article's own purchase price changes, no row does.
    const qint64 ohne = artikel("ohne", {{s("art_nek"), 20}});
    const qint64 fremd = zeile(ohne, lieferantB, {{s("arl_npreis2"), 30}, {s("arl_lkz"), true}});
    ASSERT_TRUE(lauf({{true, ohne}}, prozent("10", lieferantA)).ok);
    EXPECT_EQ(art("art_nek", ohne), s("22.00"));
    EXPECT_EQ(arl("arl_npreis2", fremd), s("30.00"));
    // The count is not limited to the article, so it relies on the test starting with no other
    // supplier rows.
    EXPECT_EQ(rows("artlief"), 1);

    // With it: a new standard row without price, the other rows lose the mark, and the update
    // prices the new row at 0, which becomes the article's purchase price.
    EkAnpassung o = prozent("10", lieferantA);
    // With the standard option the article ends at 0.00 and not at 24.20: the price now comes from
    // the new standard row, no longer from the article's own 22.00.
    o.standardZuweisen = true;
    ASSERT_TRUE(lauf({{true, ohne}}, o).ok);
    EXPECT_EQ(rows("artlief"), 2);
    EXPECT_EQ(db->scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {fremd}).toBool(), false);
    // Looking the row up by supplier is unambiguous only because the two rows counted above
    // include the one of supplier B.
    const qint64 neu = db->scalar(s("SELECT arl_nid FROM artlief WHERE arl_nadrid = ?"), {lieferantA}).toLongLong();
    EXPECT_TRUE(db->scalar(s("SELECT arl_lkz FROM artlief WHERE arl_nid = ?"), {neu}).toBool());
    EXPECT_EQ(arl("arl_npreis2", neu), s("0.00"));
    EXPECT_EQ(art("art_nek", ohne), s("0.00"));
}

TEST_P(EkPreisanpassung, WhichArticlesAreProcessed) {
    const qint64 grp = insert(s("artgrp"), s("agr_nid"), {{s("agr_cbez"), s("Bleche")}});
    const qint64 markiert = artikel("1", {{s("art_nagrid"), grp}});
    const qint64 andereGruppe = artikel("2", {{s("art_nagrid"), 0}});
    const qint64 unmarkiert = artikel("3", {{s("art_nagrid"), grp}});
    const qint64 z1 = zeile(markiert, lieferantA, {{s("arl_npreis2"), 10}});
    const qint64 z2 = zeile(andereGruppe, lieferantA, {{s("arl_npreis2"), 10}});
    const qint64 z3 = zeile(unmarkiert, lieferantA, {{s("arl_npreis2"), 10}});
    // Each entry is the mark followed by the article id. The repeated first article must not be
    // raised twice: its row is expected at 11.00, where a second pass would give 12.10.
    const Artikelliste liste{{true, markiert}, {true, andereGruppe}, {false, unmarkiert}, {true, markiert}};

    EkAnpassung o = prozent("10", lieferantA);
    // The group limits the price change only. Row z2 is marked but outside the group and keeps
    // 10.00; z3 is in the group but unmarked and keeps 10.00 too.
    o.artikelgruppe = grp;
    o.kalkulation = dec("25");
    const auto ergebnis = lauf(liste, o);
    ASSERT_TRUE(ergebnis.ok);
    // The costing surcharge reaches every processed article, also outside the group; the
    // marked article listed twice counts once.
    EXPECT_EQ(ergebnis.angepasst, 2);
    EXPECT_EQ(art("art_nkalk", markiert), s("25.00"));
    EXPECT_EQ(art("art_nkalk", andereGruppe), s("25.00"));
    EXPECT_EQ(art("art_nkalk", unmarkiert), s("0.00"));
    EXPECT_EQ(arl("arl_npreis2", z1), s("11.00"));
    EXPECT_EQ(arl("arl_npreis2", z2), s("10.00"));
    EXPECT_EQ(arl("arl_npreis2", z3), s("10.00"));

    // "Alle Artikel dieses Ordners" takes the unmarked too; every supplier without a group.
    EkAnpassung alle = prozent("10", 0);
    alle.alleArtikel = true;
    ASSERT_TRUE(lauf(liste, alle).ok);
    EXPECT_EQ(arl("arl_npreis2", z1), s("12.10"));
    EXPECT_EQ(arl("arl_npreis2", z2), s("11.00"));
    EXPECT_EQ(arl("arl_npreis2", z3), s("11.00"));

    // Nothing marked: nothing changes, the count is 0.
    const auto leer = lauf({{false, markiert}}, prozent("10", lieferantA));
    EXPECT_TRUE(leer.ok);
    EXPECT_EQ(leer.angepasst, 0);
    EXPECT_EQ(arl("arl_npreis2", z1), s("12.10"));
}

// A long list reads the span of its ids: an article inside the span but not on the list stays.
TEST_P(EkPreisanpassung, LongListLeavesArticlesBetweenItsIdsAlone) {
    Artikelliste liste;
    qint64 zwischen = 0, zwischenZeile = 0, letzteZeile = 0;
    // All 520 articles are inserted in one transaction, which must be closed before the price run
    // so that the run does not start inside it.
    db->begin();
    for (int i = 0; i < 520; ++i) {
        // The local name hides the helper art() inside the loop; after the loop the same name
        // means the helper again.
        const qint64 art = artikel("L", {{s("art_nek"), 10}});
        const qint64 z = zeile(art, lieferantA, {{s("arl_npreis2"), 10}, {s("arl_lkz"), true}});
        // The article left out sits in the middle, so its id lies between listed ones. That leaves
        // 519 entries, the count expected below.
        if (i == 300) {
            zwischen = art;
            zwischenZeile = z;
        } else {
            liste.push_back({true, art});
            letzteZeile = z;
        }
    }
    db->commit();
    const auto ergebnis = lauf(liste, prozent("10", lieferantA));
    ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
    EXPECT_EQ(ergebnis.angepasst, 519);
    EXPECT_EQ(arl("arl_npreis2", letzteZeile), s("11.00"));
    EXPECT_EQ(arl("arl_npreis2", zwischenZeile), s("10.00"));
    EXPECT_EQ(art("art_nek", zwischen), s("10.00"));
}

TEST_P(EkPreisanpassung, LatestOrderPriceIsTakenOver) {
    const qint64 a = artikel("A");
    const qint64 alt = zeile(a, lieferantA, {{s("arl_npreis2"), 10}, {s("arl_npreis"), 10}});
    // The second parameter goes into bes_nstatus: 0 makes an order, 1 a price request.
    const auto beleg = [&](qint64 lief, int art) {
        return insert(s("bestell"), s("bes_nid"), {{s("bes_nadrid"), lief}, {s("bes_nstatus"), art}});
    };
    // bdt_dldate2 is the date that decides which position is the latest. The price goes into both
    // price columns.
    const auto position = [&](qint64 bes, QDate datum, double preis) {
        return insert(s("bestelldetails"), s("bdt_nid"),
                      {{s("bdt_nbesid"), bes}, {s("bdt_nartid"), a}, {s("bdt_dldate2"), datum}, {s("bdt_npreis"), preis},
                       {s("bdt_npreis2"), preis}});
    };
    // Supplier A: the latest order wins over an older one.
    position(beleg(lieferantA, 0), QDate(2025, 1, 10), 11);
    // This one wins: it is later than the 11 from January, and the still later position from April
    // has price 0 and is skipped. The row therefore moves from 10 to 12.50.
    position(beleg(lieferantA, 0), QDate(2025, 3, 10), 12.5);
    position(beleg(lieferantA, 0), QDate(2025, 4, 1), 0);  // no price: not counted
    // Supplier B: its latest priced position is a price request, no order of that date: none.
    position(beleg(lieferantB, 0), QDate(2025, 2, 1), 7);
    // The older order at 7 is no fallback once a later priced request exists. Supplier B therefore
    // gets no row, which the final count of 1 confirms.
    position(beleg(lieferantB, 1), QDate(2025, 5, 1), 6);

    EkAnpassung o;
    o.letzteBestellung = true;
    // If the change were applied, 12.50 would become 18.75; the expected 12.50 shows that it is
    // ignored.
    o.aenderung = dec("50");     // disabled by the take-over mode
    o.kalkulation = dec("15");   // ticked before the mode: still set
    const auto ergebnis = lauf({{true, a}}, o);
    ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
    EXPECT_EQ(ergebnis.angepasst, 1);
    EXPECT_EQ(arl("arl_npreis2", alt), s("12.50"));
    EXPECT_EQ(arl("arl_npreis3", alt), s("10.00"));
    EXPECT_EQ(art("art_nkalk", a), s("15.00"));
    EXPECT_EQ(rows("artlief"), 1);
}

TEST_P(EkPreisanpassung, FailureLeavesEveryPriceAsItWas) {
    std::vector<qint64> zeilen;
    Artikelliste liste;
    for (const char* nr : {"1", "2", "3"}) {
        const qint64 a = artikel(nr, {{s("art_nek"), 10}});
        liste.push_back({true, a});
        zeilen.push_back(zeile(a, lieferantA, {{s("arl_npreis2"), 10}, {s("arl_lkz"), true}}));
    }
    // Throws at the third write to artlief, when two rows have already passed. The counter moves
    // only for that table, because the alias is compared first.
    struct FailingThirdRow : db::CommitHook {
        int n = 0;
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            if (c.alias == QStringLiteral("artlief") && ++n == 3)
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Festplatte voll"));
        }
    } fehler;
    // The setup is static and reaches sessions opened from now on, not just this run. It holds a
    // reference to the local hook, so it must be cleared before the hook goes out of scope; an
    // ASSERT placed before the reset would leave it installed.
    db::DataSession::setSessionSetup([&fehler](db::DataSession& session) { session.pipeline().add(&fehler); });
    const auto ergebnis = lauf(liste, prozent("10", lieferantA));
    db::DataSession::setSessionSetup({});
    EXPECT_FALSE(ergebnis.ok);
    EXPECT_TRUE(ergebnis.fehler.contains(s("Festplatte voll"))) << ergebnis.fehler.toStdString();
    // The first two rows were written before the error, so unchanged prices here prove that the
    // whole run was rolled back.
    for (qint64 z : zeilen)
        EXPECT_EQ(arl("arl_npreis2", z), s("10.00"));
    for (const auto& e : liste)
        EXPECT_EQ(art("art_nek", e.id), s("10.00"));

    // A supplier or currency gone refuses before anything changes.
    db->exec(s("UPDATE adresse SET row_deleted = ? WHERE adr_nid = ?"), {true, lieferantB});
    const auto weg = lauf(liste, prozent("10", lieferantB));
    EXPECT_FALSE(weg.ok);
    EXPECT_EQ(weg.fehler, s("Der gewählte Lieferant ist nicht mehr vorhanden; es wurde nichts geändert."));
    EkAnpassung waehrung = prozent("10", lieferantA);
    // Supplier A still exists, so the unknown currency id is the only reason to refuse.
    waehrung.waehrung = 999;
    EXPECT_EQ(lauf(liste, waehrung).fehler, s("Die gewählte Währung ist nicht mehr vorhanden; es wurde nichts geändert."));
    EXPECT_EQ(arl("arl_npreis2", zeilen[0]), s("10.00"));
}

// "Preise erfassen": every row of the listed articles whose supplier exists, typed values saved.
TEST_P(EkPreisanpassung, PriceEntryList) {
    const qint64 a = artikel("A");
    const qint64 b = artikel("B");
    const qint64 za = zeile(a, lieferantA, {{s("arl_npreis2"), 10}, {s("arl_ntz"), 3}, {s("arl_lkz"), true}});
    const qint64 zf = zeile(b, lieferantB, {{s("arl_npreis2"), 50}, {s("arl_npreisw"), 60}, {s("arl_nwaeid"), dollar}});
    zeile(b, 4711, {{s("arl_npreis2"), 1}});  // supplier gone: not listed
    // The rows are expected in the order of the list, b before a, and the unmarked article is
    // included.
    auto zeilen = articles::prices::ekPreiseLaden(*db, {{false, b}, {true, a}});
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].arl_nid, zf);
    EXPECT_EQ(zeilen[0].waehrung, s("USD"));
    // For a row in foreign currency the price to edit is arl_npreisw, here 60, and not the 50 in
    // arl_npreis2.
    EXPECT_EQ(zeilen[0].preis, dec("60"));
    EXPECT_EQ(zeilen[1].waehrung, s("€"));
    EXPECT_EQ(zeilen[1].lieferant, s("Stahl AG"));

    zeilen[0].preis = dec("72");
    zeilen[0].geaendert = true;
    zeilen[1].preis = dec("12");
    zeilen[1].rabatt = dec("10");
    zeilen[1].geaendert = true;
    // Must happen between loading and saving: the loaded entry still carries the typed 72, but the
    // save skips the row, counts 1 and leaves 60.00 in place.
    db->exec(s("UPDATE artlief SET row_deleted = ? WHERE arl_nid = ?"), {true, zf});  // deleted meanwhile: passed over
    const auto ergebnis = articles::prices::ekPreiseSpeichern(*db, zeilen, PreisEinstellungen{});
    ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
    EXPECT_EQ(ergebnis.angepasst, 1);
    EXPECT_EQ(arl("arl_npreis2", za), s("12.00"));
    EXPECT_EQ(arl("arl_npreis3", za), s("10.00"));
    EXPECT_EQ(arl("arl_ntz", za), s("3.00"));
    // 12 × 0.90 = 10.80 and 10.80 × 1.03 = 11.124, stored as 11.12. The 3 % was never typed; it
    // must survive the save as loaded.
    EXPECT_EQ(art("art_nek", a), s("11.12"));  // 12 less 10 % plus 3 %
    EXPECT_EQ(arl("arl_npreisw", zf), s("60.00"));
}

// The value boxes take -99.99 to 99.99 with two decimals; anything else is refused in German.
TEST(PreisWert, RangeOfTheValueBoxes) {
    struct Fall {
        const char* text;
        const char* wert;  // null: refused
    };
    // Comma and point both work as decimal separator. Empty text is a valid 0 and not an error,
    // while "1,234" fails for its third decimal and is not read as a thousand.
    for (const Fall& f : std::vector<Fall>{{"10", "10"}, {"-99,99", "-99.99"}, {"99.99", "99.99"}, {"-9,99", "-9.99"},
                                           {"", "0"}, {"100", nullptr}, {"-100", nullptr}, {"1,234", nullptr},
                                           {"zehn", nullptr}}) {
        SCOPED_TRACE(f.text);
        QString fehler;
        const auto wert = articles::prices::wertLesen(QString::fromUtf8(f.text), fehler);
        if (f.wert) {
            ASSERT_TRUE(wert.has_value());
            EXPECT_EQ(*wert, dec(f.wert));
        } else {
            EXPECT_FALSE(wert.has_value());
            EXPECT_FALSE(fehler.isEmpty());
        }
    }
    // The blanks before the 0 are part of the expected text, so the message has to match them
    // exactly.
    EXPECT_EQ(articles::prices::angepasstMeldung(0), QStringLiteral("Es wurden      0 Artikel angepasst"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EkPreisanpassung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
