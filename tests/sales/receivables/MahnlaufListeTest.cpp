/*
 * Checks the step from stored invoices to dunning letters, before anything is printed. Each test
 * writes invoices, and where needed texts, addresses or currencies, into the fixture's database.
 * It then builds the run list and groups it into letters whose rows hold named values. Amounts are
 * compared as text with two decimals, so rounding and sign count too. The suite runs once per
 * database engine.
 */
#include "tests/sales/receivables/MahnTenant.h"

namespace mivo::test {
namespace {

namespace m = sales::mahnung;

class Mahnliste : public MahnTenant {};

// The run list's amounts and due dates, and what the letters make of them: one row per letter
// row as "number|title|sum|open|interest|fee|dunned amount|pre-text".
TEST_P(Mahnliste, LettersByCustomerAndLevel) {
    // An invoice to store, filled by position in the table below, so the field order must stay as
    // it is. Trailing fields may be left out and then take the defaults given here.
    struct Rg {
        const char* nr;
        const char* netto;
        int stufe = 0;
        int art = 13;
        // Selects the ust0 rate, so gross equals net: 250 stays 250.00, whereas 400 without this
        // flag becomes 476.00.
        bool ohneUst = false;
        QDate datum = kRechnungsdatum;
        const char* offenNetto = nullptr;  // auf_nrestwert when not the net value
    };
    // A text row for one level. The fee is an amount, the interest a percentage of the open gross:
    // 4.5 on 476.00 gives 21.42.
    struct Tx {
        int art, stufe;
        const char* titel;
        const char* text;
        const char* gebuehr = "0";
        const char* zins = "0";
    };
    struct Fall {
        const char* name;
        std::vector<Tx> texte;
        std::vector<Rg> rechnungen;
        bool jeStufe;
        // Outer list: the letters; inner list: their rows. Order counts in both. In the
        // mixed-level case RE-2 of 2 January is expected before RE-1 of 2 March, although RE-1 is
        // stored first.
        std::vector<QStringList> briefe;
    } const faelle[] = {
        {"400.00 net at 19 % is 476.00 open, 4.5 % interest 21.42, the dunned amount gross",
         {{4, 1, "Mahnung", "Offen: <<restbetrag>> <<cwährung>>", "5", "4.5"}},
         {{"RE-1", "400", 1}},
         false,
         {{s("RE-1|Mahnung|476.00|476.00|21.42|5.00|476.00|Offen: 476,00 €")}}},
        {"250.00 at 4.5 % is 11.25 however late",
         {{4, 0, "", "", "0", "4.5"}},
         {{"RE-1", "250", 0, 13, true, QDate(2019, 1, 15)}, {"RE-2", "250", 0, 13, true, QDate(2026, 3, 1)}},
         false,
         {{s("RE-1|Zahlungserinnerung|250.00|250.00|11.25|0.00|250.00|"), s("RE-2|Zahlungserinnerung|250.00|250.00|11.25|0.00|250.00|")}}},
        {"levels 0 and 2 in one letter take the texts of level -1",
         {{4, -1, "Mahnung und Erinnerung", "gemischt", "7.5", "1"}, {4, 0, "Erinnerung", "null"}, {4, 2, "Zweite", "zwei"}},
         {{"RE-1", "100", 0, 13, true}, {"RE-2", "200", 2, 13, true, QDate(2026, 1, 2)}},
         false,
         {{s("RE-2|Mahnung und Erinnerung|200.00|200.00|2.00|7.50|200.00|gemischt"),
           s("RE-1|Mahnung und Erinnerung|100.00|100.00|1.00|7.50|100.00|gemischt")}}},
        {"without texts of level -1 every title of a mixed letter is Mahnung",
         {{4, 0, "Erinnerung", "null"}},
         {{"RE-1", "100", 0, 13, true}, {"RE-2", "200", 2, 13, true}},
         false,
         {{s("RE-1|Mahnung|100.00|100.00|0.00|0.00|100.00|"), s("RE-2|Mahnung|200.00|200.00|0.00|0.00|200.00|")}}},
        {"several prints: one letter per level with its default title",
         {},
         {{"RE-1", "100", 0, 13, true}, {"RE-2", "200", 2, 13, true}},
         true,
         {{s("RE-1|Zahlungserinnerung|100.00|100.00|0.00|0.00|100.00|")}, {s("RE-2|2.Mahnung|200.00|200.00|0.00|0.00|200.00|")}}},
        {"a level without texts: default title, empty texts, fee and interest 0",
         {{4, 1, "Erste", "eins", "5", "4"}},
         {{"RE-1", "100", 3, 13, true}},
         false,
         {{s("RE-1|3.Mahnung|100.00|100.00|0.00|0.00|100.00|")}}},
        {"a credit note is negative, also its interest",
         {{4, 1, "", "", "0", "10"}},
         {{"GS-1", "100", 1, 51}},
         false,
         {{s("GS-1|1.Mahnung|-119.00|-119.00|-11.90|0.00|-119.00|")}}},
        {"a partly paid invoice is dunned with its open gross",
         {},
         {{"RE-1", "400", 1, 13, false, kRechnungsdatum, "100"}},
         false,
         {{s("RE-1|1.Mahnung|476.00|119.00|0.00|0.00|119.00|")}}},
        {"placeholders name columns and named values; an unknown one stays",
         {{4, 0, "", "<<auf_cfaufnr>> vom <<auf_deing>>, fällig <<netto_fällig>>: <<rechnungssumme>>, <<gibtsnicht>>, "
                     "Stand <<zahlung_gebucht>> <<ohne Ende"}},
         {{"RE-1", "1000", 0, 13, false}},
         false,
         {{s("RE-1|Zahlungserinnerung|1190.00|1190.00|0.00|0.00|1190.00|RE-1 vom 02.03.2026, fällig 01.04.2026: 1.190,00, "
             "<<gibtsnicht>>, Stand 30.04.2026 <<ohne Ende")}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one database and reuse numbers such as RE-1. Texts left over from one
        // case would also replace the default titles that the next one expects.
        for (const char* table : {"texte", "auftrag", "auftragdetail"})
            db->exec(s("DELETE FROM \"%1\"").arg(s(table)));
        for (const Tx& x : f.texte)
            text(x.art, x.stufe, x.titel, x.text, x.gebuehr, x.zins);
        std::vector<qint64> ids;
        for (const Rg& r : f.rechnungen) {
            QVariantMap v{{s("auf_nstatus"), r.art}, {s("auf_deing"), r.datum}};
            if (r.ohneUst)
                v.insert(s("auf_nust"), ust0);
            // Only a differing open value is passed on. With 400 net and 100 open the sum stays
            // 476.00 while the open amount is 119.00.
            if (r.offenNetto)
                v.insert(s("auf_nrestwert"), s(r.offenNetto));
            ids.push_back(rechnung(r.nr, r.netto, r.stufe, v));
        }
        // All letters are collected before the comparison, so a missing or surplus letter fails as
        // well as a wrong row.
        std::vector<QStringList> briefeGesehen;
        for (const m::Brief& b : briefe(ids, f.jeStufe)) {
            QStringList zeilen;
            for (const m::Zeile& z : b.zeilen)
                zeilen << QStringList{wert(z, m::kNummer), wert(z, m::kTitel), geld(z, m::kSumme), geld(z, m::kOffen),
                                      geld(z, m::kZinsen), geld(z, m::kGebuehr), geld(z, m::kMahnwert), wert(z, m::kVortext)}
                              .join(u'|');
            briefeGesehen.push_back(zeilen);
        }
        EXPECT_EQ(briefeGesehen, f.briefe);
    }
}

// Due dates count from the invoice date, or from the booking date with `mahnbuch`; the sum leaves
// the down-payments deducted out when they are cumulative.
TEST_P(Mahnliste, DueDateAndSumFollowTheSettings) {
    // 1000 net with 200 deducted leaves 800, which is 952.00 gross; the full 1000 is 1190.00. The
    // booking date lies eight days after the invoice date, so the two due dates differ by the same
    // eight days.
    const qint64 re = rechnung("RE-1", "1000", 0,
                               {{s("auf_dbudat"), QDate(2026, 3, 10)}, {s("auf_nabsrg"), s("200")}, {s("auf_nrestwert"), s("800")}});
    // Both settings switch together, but each shows in its own field: the booking date moves only
    // faellig, kumuliert changes only summe. The open amount must stay 952.00 in both rows.
    struct Fall {
        bool buchungsdatum, kumuliert;
        QDate faellig;
        const char* summe;
    } const faelle[] = {{false, false, QDate(2026, 4, 1), "952.00"}, {true, true, QDate(2026, 4, 9), "1190.00"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.buchungsdatum);
        m::Mahneinstellungen e;
        e.nachBuchungsdatum = f.buchungsdatum;
        e.kumuliert = f.kumuliert;
        const auto l = liste({re}, e);
        // Stops here on a wrong size, because the checks below read l[0].
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].faellig, f.faellig);
        EXPECT_EQ(l[0].summe.toString(2), s(f.summe));
        EXPECT_EQ(l[0].offen.toString(2), s("952.00"));
        EXPECT_EQ(l[0].offen2.toString(2), s("0.00"));  // as stored
    }
}

// The dunned amount leaves out what the earlier down-payment invoices of the same source still
// owe, gross against gross.
TEST_P(Mahnliste, DunnedAmountLessEarlierDownPayments) {
    const qint64 auftrag = beleg(11, {{s("auf_cfaufnr"), s("AU-1")}});
    // Its id is not kept: AR-1 is not part of the run and must still reduce the amount of AR-2,
    // found through the shared auf_ndach and its lower auf_narnr.
    rechnung("AR-1", "100", 0, {{s("auf_ndach"), auftrag}, {s("auf_nrgtyp"), 3}, {s("auf_narnr"), 1}});
    const qint64 ar2 = rechnung("AR-2", "400", 0, {{s("auf_ndach"), auftrag}, {s("auf_nrgtyp"), 3}, {s("auf_narnr"), 2}});
    const auto b = briefe({ar2}, false);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(geld(b[0].zeilen[0], m::kMahnwert), s("357.00"));  // 476.00 − 119.00
    // The invoice's own value stays net and undiminished, unlike the dunned amount above.
    EXPECT_EQ(geld(b[0].zeilen[0], m::kEigenwert), s("400.00"));
    EXPECT_EQ(wert(b[0].zeilen[0], m::kNdach), QString::number(auftrag));
}

// The handler's name and contact data come from the handler's own address; an invoice without a
// handler takes the logged-in user's; the customer's currency, else "€".
TEST_P(Mahnliste, HandlerAndCurrency) {
    const qint64 eigen = adresse("Meyer privat", true, {{s("adr_ctel1"), s("0711 1")}, {s("adr_cmail"), s("m@x.de")}});
    // There is no WHERE, so every person present gets this address. It must run before Schulz is
    // inserted, or Schulz would have a telephone number too and the empty value expected below
    // would fail.
    db->exec(s("UPDATE \"person\" SET \"per_nadrid\" = ?"), {eigen});
    // Stored with a trailing space; the letter is expected to show "CHF" without it.
    const qint64 chf = insert("waehrung", "wae_nid", {{s("wae_ckbez"), s("CHF ")}});
    const qint64 schweiz = adresse("Huber", true, {{s("adr_nwaeid"), chf}});
    db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?)"), {9, s("Schulz")});
    const qint64 a = rechnung("RE-1", "100");
    const qint64 c = rechnung("RE-2", "100", 0, {{s("auf_nadrid"), schweiz}, {s("auf_nbearb"), 9}});
    const auto b = briefe({a, c}, false);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(wert(b[0].zeilen[0], m::kBearbeiter), s("Meyer"));
    EXPECT_EQ(wert(b[0].zeilen[0], m::kBearbeiterTel), s("0711 1"));
    EXPECT_EQ(wert(b[0].zeilen[0], m::kBearbeiterMail), s("m@x.de"));
    EXPECT_EQ(b[0].waehrung, s("€"));
    EXPECT_EQ(wert(b[1].zeilen[0], m::kBearbeiter), s("Schulz"));
    // QString compares null and empty as equal, so either passes.
    EXPECT_EQ(wert(b[1].zeilen[0], m::kBearbeiterTel), QString());
    EXPECT_EQ(b[1].waehrung, s("CHF"));
}

// A placeholder that is no name stops the letter with the reason; nothing of its rows is kept.
TEST_P(Mahnliste, MistypedPlaceholderRefusesTheLetter) {
    // The dangling "+" makes this a broken expression, unlike a well-formed unknown name such as
    // <<gibtsnicht>>, which stays in the text.
    text(4, 0, "Erinnerung", "Bitte zahlen Sie <<restbetrag +>>.");
    const qint64 re = rechnung("RE-1", "100");
    auto l = liste({re});
    // The steps are called one by one here because the test needs the return value and the error
    // text of rechnungszeilen.
    auto b = m::briefeBilden(l, false);
    QString fehler;
    EXPECT_FALSE(m::rechnungszeilen(*db, b[0], l, m::Mahntexte::lesen(*db), {}, &fehler));
    EXPECT_TRUE(fehler.startsWith(s("Der Text der Mahnstufe 0 kann nicht verwendet werden.\nDer Platzhalter <<restbetrag +>>")))
        << fehler.toStdString();
    EXPECT_TRUE(b[0].zeilen.empty());
}

// Supplies the engines as parameters; without it the TEST_P bodies above would not run.
INSTANTIATE_TEST_SUITE_P(Engines, Mahnliste, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
