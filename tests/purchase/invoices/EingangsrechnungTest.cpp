// The rules of the incoming invoice without its window, on both engines: opening a new row,
// terms and dates, supplier and creditor number, the number's checks, the account check, the
// control against the cost lines and the save's checks.
#include "tests/purchase/invoices/InvoiceTenant.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "purchase/invoices/Eingangsrechnung.h"

#include <functional>

namespace mivo::test {
namespace {

using purchase::invoices::Basis;
using purchase::invoices::Eingabe;
using purchase::invoices::Eingangsrechnung;

// feld() reads the invoice's current row through its cursor, so it sees edits that have not been
// saved. tag() gives a day of March 2026, which keeps the expected dates independent of today.
class EingangsrechnungTest : public InvoiceTest {
protected:
    QVariant feld(Eingangsrechnung& r, const char* name) { return r.rg().value(s(name)).toVariant(); }
    static QDate tag(int t) { return QDate(2026, 3, t); }
};

// 20.102 as one table: each case sets up an invoice, acts on it and checks what follows.
TEST_P(EingangsrechnungTest, TermsDatesSupplierAndKindFollowTheirRules) {
    const qint64 ohneBedingung = lieferant("Ohne Ziel");
    // 2 % within 10 days, 1 % within 20, net after 30. The cases below find these numbers again as
    // percentages, days and dates.
    const qint64 sko = zahlungsbedingung("2", 10, "1", 20, 30);
    const qint64 mitBedingung = lieferant("Stahl AG", {{s("adr_nskoid2"), sko}, {s("adr_numsart"), 2}, {s("adr_ckred"), s("70001")},
                                                       {s("adr_ckdkund"), s("K-55")}});
    // A rate of kind 2, matching the adr_numsart of the supplier above, so choosing that supplier
    // has to replace the default rate of 19 %.
    const qint64 ermaessigt = satz("7 % ermäßigt", "7", 2);
    einstellung("Überweisen am automatisch", "1");
    // `tun` acts on an invoice on which neu() has just run, `pruefen` looks at what followed.
    struct Fall {
        const char* name;
        std::function<void(Eingangsrechnung&)> tun;
        std::function<void(Eingangsrechnung&)> pruefen;
        qint64 kategorie = 0;  // the navigator's current folder value
    };
    const std::vector<Fall> faelle = {
        {"no payment term: both steps 0, due date is the base date",
         [&](Eingangsrechnung& r) {
             // neu() put today's date here. The fixed base date has to be set before the supplier
             // is chosen, because the choice computes the due date from it.
             r.rg().setValue(s("erg_ddatum2"), tag(2));
             r.lieferantGewaehlt(ohneBedingung);
         },
         [&](Eingangsrechnung& r) {
             EXPECT_EQ(feld(r, "erg_nskonto1").toDouble(), 0);
             EXPECT_EQ(feld(r, "erg_nskonto2").toDouble(), 0);
             EXPECT_EQ(feld(r, "erg_dnetto").toDate(), tag(2));
             EXPECT_EQ(r.stufendatum(1), tag(2));
             EXPECT_EQ(r.nettotage(), 0);
         }},
        {"the supplier's term, VAT kind, purpose line 2 and the transfer date from the lookup",
         [&](Eingangsrechnung& r) {
             r.rg().setValue(s("erg_ddatum2"), tag(2));
             r.lieferantGewaehlt(mitBedingung);
         },
         [&](Eingangsrechnung& r) {
             EXPECT_EQ(feld(r, "erg_nskonto1").toDouble(), 2);
             EXPECT_EQ(feld(r, "erg_nskt2").toInt(), 20);
             // Base date 2 March: 30 days on is 1 April for the due date, and the first step's 10
             // days give the transfer date 12 March checked below.
             EXPECT_EQ(feld(r, "erg_dnetto").toDate(), tag(2).addDays(30));
             EXPECT_EQ(feld(r, "erg_nust").toLongLong(), ermaessigt);
             EXPECT_EQ(feld(r, "erg_cverwend2").toString().trimmed(), s("Kd-Nr. K-55"));
             EXPECT_EQ(feld(r, "erg_cverwend3").toString().trimmed(), s("./.2% Skonto"));
             EXPECT_EQ(feld(r, "erg_düber").toDate(), tag(12));
             EXPECT_EQ(r.kreditorNr(), s("70001"));
         }},
        {"the creditor number changes neither the VAT rate nor the transfer date",
         [&](Eingangsrechnung& r) {
             r.rg().setValue(s("erg_ddatum2"), tag(2));
             // An unknown number is refused; the known one is found despite its blanks. Unlike
             // lieferantGewaehlt(), this way takes the term and purpose line but leaves VAT rate
             // and transfer date alone.
             EXPECT_FALSE(r.kreditorEingegeben(s("99999")));
             EXPECT_TRUE(r.kreditorEingegeben(s(" 70001 ")));
         },
         [&](Eingangsrechnung& r) {
             EXPECT_EQ(feld(r, "erg_nadrid").toLongLong(), mitBedingung);
             EXPECT_EQ(feld(r, "erg_nust").toLongLong(), neunzehn);
             EXPECT_FALSE(feld(r, "erg_düber").toDate().isValid());
             EXPECT_EQ(feld(r, "erg_nskonto1").toDouble(), 2) << "the term is taken";
             EXPECT_EQ(feld(r, "erg_cverwend2").toString().trimmed(), s("Kd-Nr. K-55"));
         }},
        {"a new invoice date overwrites the booking date and moves the due date",
         [&](Eingangsrechnung& r) {
             r.basisGeaendert(Basis::Rechnungsdatum);
             // A different booking date is entered first so that the overwriting can be seen.
             r.rg().setValue(s("erg_dbdatum"), tag(1));
             // The 14 days are kept until the invoice date arrives: 5 March plus 14 gives the 19
             // March checked below.
             r.nettotageGeaendert(14);  // no base date yet: pending
             r.rg().setValue(s("erg_ddatum"), tag(5));
             r.rechnungsdatumGeaendert();
         },
         [&](Eingangsrechnung& r) {
             EXPECT_EQ(feld(r, "erg_dbdatum").toDate(), tag(5));
             EXPECT_EQ(feld(r, "erg_dnetto").toDate(), tag(19));
             r.basisGeaendert(Basis::Eingangsdatum);
         }},
        {"opened from the credit notes' folder: a credit note",
         [&](Eingangsrechnung&) {},
         [&](Eingangsrechnung& r) {
             EXPECT_TRUE(r.gutschrift());
             EXPECT_EQ(r.titel(), s("Eingangsgutschrift"));
             EXPECT_EQ(r.ordnerTyp(), 32) << "filed in the invoices' folders while Eingangsgutschriften is 0";
             // The same invoice answers differently once the setting changes, so the folder type
             // is worked out at the call and not fixed by neu().
             einstellung("Eingangsgutschriften", "1");
             EXPECT_EQ(r.ordnerTyp(), 1032);
             einstellung("Eingangsgutschriften", "0");
         },
         1032},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::ScriptedMessageService m;
        // Set before the invoice is made: the credit note case does nothing in `tun`, so its kind
        // has to come from this value. Cases without one put it back to 0.
        frame::appContext().nav.akt_nkategorie = f.kategorie;
        auto session = sitzung(0);
        Eingangsrechnung r(*session);
        r.neu();
        // The defaults are checked before `tun` runs, since the actions overwrite several of them.
        EXPECT_EQ(feld(r, "erg_ddatum2").toDate(), QDate::currentDate());
        EXPECT_EQ(feld(r, "erg_cbukreis").toString().trimmed(), s("01"));
        EXPECT_EQ(feld(r, "erg_ckostst").toString().trimmed(), s("99999"));
        EXPECT_EQ(feld(r, "erg_nust").toLongLong(), neunzehn) << "the newest rate of kind 1 valid today";
        f.tun(r);
        f.pruefen(r);
        EXPECT_TRUE(m.problems().isEmpty()) << m.problems().join(QLatin1Char('\n')).toStdString();
    }
}

TEST_P(EingangsrechnungTest, TheNumberWarnsAndTheDuplicateCheckRefusesAlsoWithoutNumber) {
    const qint64 lief = lieferant("Stahl AG");
    // One stored invoice without a number and one credit note with R-7: the first is the duplicate
    // for the empty number further down, the second for the typed one.
    rechnung(lief, "", {{s("erg_dbdatum"), tag(1)}});
    rechnung(lief, "R-7", {{s("erg_nart"), 1}});
    auto session = sitzung(0);
    Eingangsrechnung r(*session);
    r.neu();
    // Written straight into the row, so the rules of lieferantGewaehlt() do not run. The booking
    // date is needed because the save's checks ask for one.
    r.rg().setValue(s("erg_nadrid"), lief);
    r.rg().setValue(s("erg_dbdatum"), tag(2));
    {
        frame::ScriptedMessageService m;
        // The trailing blank must not hide the match, and it does not reach the purpose line
        // either.
        r.rg().setValue(s("erg_crgnr"), s("R-7 "));
        r.nummerGeaendert();
        EXPECT_EQ(m.shownTexts(), QStringList{s("Rechnung wurde bereits erfasst")}) << "a credit note's number counts too";
        EXPECT_EQ(feld(r, "erg_cverwend1").toString().trimmed(), s("Rg-Nr.R-7"));
    }
    r.rg().setValue(s("erg_crgnr"), s(""));
    {
        frame::ScriptedMessageService m;
        EXPECT_TRUE(r.speichernPruefen()) << "the check is off by default";
    }
    einstellung("EingangDoppelteRechnungsnummer", "1");
    {
        frame::ScriptedMessageService m;
        // With the setting on, the empty number counts as a number already used by this supplier.
        // The same row passed a moment ago, so the setting alone makes the difference.
        EXPECT_FALSE(r.speichernPruefen());
        EXPECT_EQ(m.shownTexts(), QStringList{s("Bitte geben Sie eine andere Rechnungsnummer ein, da diese schon vorhanden ist.")});
        EXPECT_EQ(m.shown().front().title, s("Eingabefehler"));
    }
    r.rg().setValue(s("erg_crgnr"), s("R-8"));
    frame::ScriptedMessageService m;
    EXPECT_TRUE(r.speichernPruefen());
    einstellung("EingangDoppelteRechnungsnummer", "0");
}

TEST_P(EingangsrechnungTest, BadInputIsRefusedAndKeepsTheRow) {
    // An account of VAT kind 2, while the new invoice starts with the 19 % rate of kind 1; the two
    // do not match.
    const qint64 vorsteuer = insert("konten", "kon_nid", {{s("kon_ckonto"), s("3400")}, {s("kon_nust"), 2}, {s("kon_ngrpid"), 7}});
    auto session = sitzung(0);
    Eingangsrechnung r(*session);
    r.neu();
    ASSERT_TRUE(r.eingeben(Eingabe::P1, d("1000")));
    {
        frame::ScriptedMessageService m;
        EXPECT_FALSE(r.eingeben(Eingabe::R, d("100")));
        EXPECT_EQ(m.shownTexts(), QStringList{s("Rabatt muss unter 100 % liegen")});
        // The gross still comes from the 1000 typed above: 1000 + 190. The refused discount has
        // not reached the row.
        EXPECT_EQ(feld(r, "erg_nrgbrutto").toDouble(), 1190.0) << "nothing changed";
    }
    {
        frame::ScriptedMessageService m;
        r.rg().setValue(s("erg_nkonid"), vorsteuer);
        r.kontoGewaehlt(true);
        EXPECT_EQ(m.shownTexts(), QStringList{s("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer")});
        EXPECT_EQ(feld(r, "erg_nkonid").toLongLong(), 0) << "the account chosen is cleared";
    }
    {
        frame::ScriptedMessageService m;
        // The account is put in directly and so gets past its check; now the rate is the value
        // being chosen. On a mismatch the value chosen last is cleared and the other one stays,
        // the reverse of the block before.
        r.rg().setValue(s("erg_nkonid"), vorsteuer);
        r.satzGewaehlt(1, sieben);
        EXPECT_EQ(m.shownTexts(), QStringList{s("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer")});
        EXPECT_EQ(feld(r, "erg_nust").toLongLong(), 0) << "the rate chosen is cleared";
        EXPECT_EQ(feld(r, "erg_nmwst").toDouble(), 190.0) << "VAT computed with it stays until the next edit";
        EXPECT_EQ(feld(r, "erg_nkonid").toLongLong(), vorsteuer);
    }
    {
        frame::ScriptedMessageService m;
        // A refused save reports one problem at a time. Once booking group and setting are changed
        // below, the booking group is reported although the booking date is still missing, so it
        // is checked first.
        EXPECT_FALSE(r.speichernPruefen());
        EXPECT_EQ(m.shownTexts(), QStringList{s("Bitte geben Sie ein Buchungsdatum ein")});
    }
    einstellung("fibu", "2");
    r.rg().setValue(s("erg_cbukreis"), s(""));
    {
        frame::ScriptedMessageService m;
        EXPECT_FALSE(r.speichernPruefen());
        EXPECT_EQ(m.shownTexts(), QStringList{s("Bitte geben Sie einen Buchungskreis ein")});
    }
    EXPECT_EQ(feld(r, "erg_nrgnetto2").toDouble(), 1000.0) << "the edits stay";
}

// The control against the cost lines: freight and difference lines outside the discount,
// and the save's question when the lines and the net differ.
TEST_P(EingangsrechnungTest, TheCostLinesAreComparedWithTheNet) {
    const qint64 lief = lieferant("Stahl AG");
    const qint64 rg = rechnung(lief, "R-1", {{s("erg_dbdatum"), tag(1)}, {s("erg_nrab"), 10}});
    const qint64 blech = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Blech")}});
    // This line has two prices: 10 × 12 = 120 goes into `summe` and 10 × 10 = 100 into `gesamt`.
    // It is the one line the discount applies to.
    insert("materf", "maf_nid", {{s("maf_nergid"), rg}, {s("maf_ngrpid"), blech}, {s("maf_nmenge"), 10}, {s("maf_npreiso"), 12},
                                 {s("maf_npreisf"), 10}, {s("maf_cbez"), s("Blech 2 mm")}});
    // Freight is recognised by its text despite the blanks. Like the difference line it has no
    // cost group, so both end up under "sonstiges" with 50 + 5 = 55.
    insert("materf", "maf_nid", {{s("maf_nergid"), rg}, {s("maf_nmenge"), 1}, {s("maf_npreisf"), 50}, {s("maf_cbez"), s(" Fracht ")}});
    insert("materf", "maf_nid", {{s("maf_nergid"), rg}, {s("maf_nmenge"), 1}, {s("maf_npreis"), 5}, {s("maf_cbez"), s("Differenz")},
                                 {s("maf_nust"), sieben}});
    // With -4 in maf_nbdtid this is an interim line. Counted, it would add 100 × 100 = 10000 and
    // spoil every sum below.
    insert("materf", "maf_nid", {{s("maf_nergid"), rg}, {s("maf_nmenge"), 100}, {s("maf_npreisf"), 100}, {s("maf_nbdtid"), -4}});
    auto session = sitzung(rg);
    Eingangsrechnung r(*session);
    r.refreshtotal();
    const auto& k = r.kosten();
    ASSERT_EQ(k.gruppen.size(), 2u) << "the interim line of an invoice check is left out";
    EXPECT_EQ(k.gruppen[0].kostenart, s("Blech"));
    EXPECT_EQ(k.gruppen[0].summe, d("120"));
    EXPECT_EQ(k.gruppen[0].gesamt, d("100"));
    EXPECT_EQ(k.gruppen[1].kostenart, s("sonstiges"));
    EXPECT_EQ(k.gruppen[1].gesamt, d("55"));
    EXPECT_EQ(k.kontrollsumme, d("155"));
    EXPECT_EQ(k.abzueglichRabatt, d("145")) << "90 after 10 % plus 55 of freight and difference";
    // Each line is taxed at its own rate: 107.10 + 59.50 + 5.35 = 171.95. The difference line
    // carries the 7 % rate itself, the others use the invoice's 19 %.
    EXPECT_EQ(k.brutto, d("171.95")) << "100×0.9×1.19 + 50×1.19 + 5×1.07";
    // The net is now 100 less 10 %, so 90 against 145 from the lines. That difference brings up
    // the question, and answering No refuses the save.
    r.eingeben(Eingabe::P1, d("100"));
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        EXPECT_FALSE(r.speichernPruefen());
        EXPECT_EQ(m.shownTexts(), QStringList{s("Summe der Positionen weicht von der Nettosumme ab !\nTrotzdem beenden ?")});
    }
    r.rg().setValue(s("erg_nfracht"), 55);
    // Freight is added after the discount: 90 + 55 = 145, the same as the lines, so the save
    // passes without a question.
    r.eingeben(Eingabe::F1, d("55"));
    frame::ScriptedMessageService m;
    EXPECT_TRUE(r.speichernPruefen());
    EXPECT_TRUE(m.shownTexts().isEmpty()) << "lines and net agree";
}

// Every TEST_P above runs once per engine, so each rule has to hold on all of them.
INSTANTIATE_TEST_SUITE_P(Engines, EingangsrechnungTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
