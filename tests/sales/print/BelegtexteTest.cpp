/*
 * Checks the steps that fill the print context with a document's texts: own address and footer,
 * contacts, salutation, payment terms, position flags, contents and header fields. Each test
 * inserts rows, opens a session, calls the steps and reads their results by name from
 * kontext.print.values. The steps add to one shared context, so a value stays until another step
 * replaces it, and some tests depend on that. Two tests run the same steps a second time on rows
 * already read and demand identical results.
 */
#include "sales/print/Abschlagsabzuege.h"
#include "sales/print/Belegtexte.h"
#include "sales/print/Belegvorrat.h"
#include "sales/print/DrucklaufDaten.h"
#include "tests/sales/print/TexteTenant.h"

namespace mivo {
namespace {

using namespace sales::print;
using test::s;

// Adds nothing to the tenant fixture; it only gives the suite its name.
class Belegtexte : public test::TexteTenant {};

// The separator between footer parts, with its blanks. It may stand only between two filled
// values.
const QString kBullet = QStringLiteral(" \u2022 ");

// Firm values and footer: the own address by plant, the custom-field line only with a field
// value, bank rows without code left out, the code in groups of three, three and two.
TEST_P(Belegtexte, FooterOfTheOwnAddressByPlant) {
    const qint64 werk1 = eigeneFirma("Werk Eins", 1,
                                     {{s("adr_cvname"), s("Muster")}, {s("adr_cstrasse"), s("Hauptstr. 1")}, {s("adr_cplz"), s("12345")},
                                      {s("adr_cort"), s("Berlin")}, {s("adr_ctel1"), s("030 1")}, {s("adr_cfax"), s("030 2")},
                                      {s("adr_cust"), s("DE111")}});
    const qint64 werk2 = eigeneFirma("Werk Zwei", 2,
                                     {{s("adr_cstrasse"), s("Nebenweg 2")}, {s("adr_cplz"), s("54321")}, {s("adr_cort"), s("Köln")},
                                      {s("adr_ctel1"), s("0221 1")}, {s("adr_cust"), s("DE222")}, {s("adr_cstnr"), s("12/345")}});
    adresse({{s("adr_leigen"), true}, {s("adr_cname"), s("ohne Anschrift")}});  // not an own address without a block
    // The blanks around the address must not reach the footer.
    insert("kommunikation", "kom_nid", {{s("kom_nadrid"), werk1}, {s("kom_nart"), 6}, {s("kom_cwert"), s(" www.eins.de ")}});
    // The row with address -1 holds the captions, the row of an address holds the values under the
    // same field names. Plant 2 fills only kdz_feld2, so "GF: Anna Berg" is printed and the HRB
    // caption is left out.
    insert("kdzusatz", "kdz_nid", {{s("kdz_nadrid"), -1}, {s("kdz_feld1"), s("HRB")}, {s("kdz_feld2"), s("GF")}});
    insert("kdzusatz", "kdz_nid", {{s("kdz_nadrid"), werk2}, {s("kdz_feld2"), s("Anna Berg")}});
    bank(werk1, "Sparkasse", 12345678, "4711", "DE02120300000000202051", "BYLADEM1001");
    bank(werk1, "Ohne BLZ", 0, "999");
    // Seven digits show that the groups are counted from the right: 1234567 becomes 12 345 67,
    // while 12345678 becomes 123 456 78.
    bank(werk1, "Volksbank", 1234567, "815");

    // werk is the plant set in the context, neigid the address that must be picked for it.
    // fusstext is the whole footer, fusstext2 only its line with custom field, VAT id and tax
    // number.
    struct Fall {
        const char* name;
        qint64 werk;
        qint64 neigid;
        QString fusstext, fusstext2;
    };
    const QString zeile1 = s("Muster Werk Eins") + kBullet + s("Hauptstr. 1") + kBullet + s("12345 Berlin");
    const Fall faelle[] = {
        {"no plant: first own address; VAT id alone gives no second line; banks with code only", 0, werk1,
         zeile1 + kBullet + s("Telefon: 030 1") + kBullet + s("www.eins.de") + kBullet + s("Fax: 030 2\r\nBanken: Sparkasse") + kBullet +
             s("BLZ 123 456 78") + kBullet + s("Konto: 4711") + kBullet + s("IBAN: DE02120300000000202051") + kBullet +
             s("BIC: BYLADEM1001\r\nVolksbank") + kBullet + s("BLZ 12 345 67") + kBullet + s("Konto: 815\r\n\r\n"),
         s("UST-IDNr.: DE111")},
        {"plant 2: its own address with the custom-field line; no separator beside an empty value", 2, werk2,
         s("Werk Zwei") + kBullet + s("Nebenweg 2") + kBullet + s("54321 Köln") + kBullet + s("Telefon: 0221 1") +
             s("\r\nGF: Anna Berg ") + kBullet + s("UST-IDNr.: DE222") + kBullet + s("Steuer-Nr.: 12/345\r\n"),
         s("GF: Anna Berg ") + kBullet + s("UST-IDNr.: DE222") + kBullet + s("Steuer-Nr.: 12/345")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The context is reused for both cases, so the second must overwrite everything the first
        // has set.
        kontext.akt_nwerid = f.werk;
        auto ses = session();
        eigeneAdresse(*ses, kontext);
        EXPECT_EQ(kontext.print.values.get(s("neigid")).asDecimal(), db::Decimal(f.neigid));
        EXPECT_EQ(text("fusstext"), f.fusstext);
        // The footer is kept twice, as a named value and as a member of the print context, and the
        // two must agree.
        EXPECT_EQ(kontext.print.fusstext, f.fusstext);
        EXPECT_EQ(text("fusstext2"), f.fusstext2);
    }
    // After the loop the context holds the last case, so these two checks belong to plant 2 and
    // depend on the order of faelle.
    EXPECT_EQ(text("eigene_anschrift"), s("Werk Zwei"));
    EXPECT_EQ(text("cfirma_cstnr"), s("12/345"));
}

TEST_P(Belegtexte, UserAndProcessorContactTexts) {
    const qint64 adr = adresse({{s("adr_ctel1"), s("040 7")}, {s("adr_cmail"), s("m@firma.de")}, {s("adr_cfax"), s("040 8")},
                                {s("adr_crechtf"), s("Dr.")}});
    // The blanks in " Eva " must be trimmed, and the title Dr. comes from the address row, not
    // from the person.
    db->exec(s("UPDATE \"person\" SET \"per_cvorname\" = ?, \"per_cnachname\" = ?, \"per_nadrid\" = ? WHERE \"per_nid\" = ?"),
             {s(" Eva "), s("Meyer"), adr, kUser});
    const qint64 ohneAdresse = insert("person", "per_nid", {{s("per_cvorname"), s("Karl")}, {s("per_cnachname"), s("Kurz")}});
    // A reference into the shared context, so the checks below see what benutzertexte writes back
    // to the login.
    frame::UserSession& login = context->context().user;
    login.cusermail = s("login@firma.de");
    login.cuserfax = s("040 9");
    auto ses = session();
    benutzertexte(*ses, kontext);
    EXPECT_EQ(text("cusername"), s("Dr. Eva Meyer"));
    // Phone and mail come from the address, although the login carries a mail of its own.
    EXPECT_EQ(text("cUsertel"), s("040 7"));
    EXPECT_EQ(text("cBUserMail"), s("m@firma.de"));
    EXPECT_EQ(login.cusername, s("Dr. Eva Meyer")) << "the shared user values are overwritten";
    EXPECT_EQ(login.cusermail, s("m@firma.de"));
    // The order matters: the processor's texts start from what benutzertexte has already set, and
    // the next checks look at what remains of it.
    kontext.nbearb = ohneAdresse;
    bearbeitertexte(*ses, kontext);
    EXPECT_EQ(text("cBUserName"), s("Karl Kurz"));
    // The phone doesn't fall back to the user's: it is emptied, while mail and fax keep their
    // earlier values.
    EXPECT_EQ(text("cBUsertel"), QString());
    EXPECT_EQ(text("cBUserMail"), s("m@firma.de")) << "the user's mail stays without a processor address";
    EXPECT_EQ(text("cBUserFax"), s("040 8"));
    EXPECT_EQ(text("cusername"), s("Dr. Eva Meyer"));
    // A user without an address keeps the mail and fax of the login.
    db->exec(s("UPDATE \"person\" SET \"per_nadrid\" = 0 WHERE \"per_nid\" = ?"), {kUser});
    // The first call has overwritten the login's mail with that of the address, so both values are
    // set again before the fallback is tested.
    login.cusermail = s("login@firma.de");
    login.cuserfax = s("040 9");
    benutzertexte(*ses, kontext);
    // Without the address the title is gone too.
    EXPECT_EQ(text("cusername"), s("Eva Meyer"));
    EXPECT_EQ(text("cUserMail"), s("login@firma.de"));
    EXPECT_EQ(text("cUsertel"), QString());
    // benutzertexte also refills the processor's fields, so the 040 8 from before is replaced.
    EXPECT_EQ(text("cBUserFax"), s("040 9"));
}

TEST_P(Belegtexte, SalutationOfTheContactWinsWhenItHasOne) {
    const qint64 kunde = adresse({{s("adr_cname"), s("Kunde")}});
    anschrift(kunde, "Kunde GmbH", "Sehr geehrte Damen und Herren,");
    // A second block of the same address, told apart by the last argument; its salutation must
    // never be chosen.
    anschrift(kunde, "Rechnung", "falsch", 1);
    const qint64 leer = adresse({});
    // A salutation made of blanks counts as none, so the customer's own is used.
    anschrift(leer, "Leer", "  ");
    const qint64 kontakt = adresse({});
    anschrift(kontakt, "Frau Berg", "Sehr geehrte Frau Berg,");
    struct Fall { qint64 adr, adr3; const char* anrede; };
    const Fall faelle[] = {{kunde, 0, "Sehr geehrte Damen und Herren,"}, {kunde, leer, "Sehr geehrte Damen und Herren,"},
                           {kunde, kontakt, "Sehr geehrte Frau Berg,"}};
    auto ses = session();
    for (const Fall& f : faelle) {
        kontext.nadrid = f.adr;
        kontext.nadrid3 = f.adr3;
        briefanrede(*ses, kontext);
        EXPECT_EQ(text("briefanrede"), s(f.anrede));
    }
}

TEST_P(Belegtexte, PaymentTermsWithAmountsAndInvoiceDates) {
    // netto and skontotage are day counts from the document date, skonto is a percentage. art 13
    // is the invoice, art 10 the offer.
    struct Fall {
        const char* name;
        int art;
        int netto, skontotage;
        const char* skonto;
        const char* text;
        const char* ergebnis;
    };
    // All dates count from 15.01.2024: one day gives 16.01., ten give 25.01., 14 give 29.01. and
    // 30 give 14.02. The phrase in front goes with the days, so "innerhalb 30 Tagen" becomes "bis
    // zum". "14 Tage" is replaced but a bare "14 Tagen" isn't, and the 30 inside 130 must not
    // match. For the amounts, 1190.00 less 2 % is 1166.20.
    const Fall faelle[] = {
        {"invoice: net days become a date", 13, 30, 0, "0", "Zahlbar innerhalb 30 Tagen netto", "Zahlbar bis zum 14.02.2024 netto"},
        {"offer: unchanged", 10, 30, 0, "0", "Zahlbar innerhalb 30 Tagen netto", "Zahlbar innerhalb 30 Tagen netto"},
        {"net phrase first, then the discount days", 13, 30, 14, "2", "14 Tage 2% Skonto, 30 Tage netto",
         "bis zum 29.01.2024 2% Skonto, bis zum 14.02.2024 netto"},
        {"whole numbers and words only", 13, 30, 14, "2", "14 Tagen 2% Skonto, 130 Tage netto, 30 Tage netto",
         "14 Tagen 2% Skonto, 130 Tage netto, bis zum 14.02.2024 netto"},
        {"one day, any case", 13, 1, 0, "0", "1 TAG NETTO", "bis zum 16.01.2024 netto"},
        {"English and French", 13, 30, 10, "3", "10 days 3%, within 30 days net cash / 10 jours",
         "until 25.01.2024 3%, until 14.02.2024 net cash / jusqu'au 25.01.2024"},
        {"amounts, case-sensitive", 10, 0, 0, "2", "Brutto <<BruttoBetrag>>, Skonto <<SkontoBetrag>>, <<bruttobetrag>>",
         "Brutto 1.190,00 \u20ac, Skonto 1.166,20 \u20ac, <<bruttobetrag>>"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The two blanks appended to the text must be gone from the result.
        const qint64 auf = beleg(f.art, {{s("auf_nwert"), 1000}, {s("auf_deing"), QDate(2024, 1, 15)}, {s("auf_nnetto"), f.netto},
                                         {s("auf_nsktag"), f.skontotage}, {s("auf_nsko"), s(f.skonto)},
                                         {s("auf_mzahltxt"), s(f.text) + s("  ")}});
        auto ses = session();
        ASSERT_TRUE(zahlungsbedingungen(*ses, kontext, auf));
        EXPECT_EQ(text("cZahlungsbedingungen"), s(f.ergebnis));
        EXPECT_EQ(text("czahltext_lastschrift"), s(f.ergebnis));
        // Net 1000 plus 19 % is the same in each case, whatever the terms say.
        EXPECT_EQ(kontext.print.values.get(s("nzahlbetrag_brutto2")).asDecimal().toString(2), s("1190.00"));
        EXPECT_EQ(kontext.print.values.get(s("nzahlbetrag_mwst2")).asDecimal().toString(2), s("190.00"));
    }
    // Has to come before the next call, which shows a message on purpose.
    EXPECT_TRUE(messages.shown().empty());
    const qint64 ohneSatz = beleg(13, {{s("auf_nust"), 99}});
    auto ses = session();
    EXPECT_FALSE(zahlungsbedingungen(*ses, kontext, ohneSatz));
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Umsatzsteuer ist falsch eingegeben!")});
}

TEST_P(Belegtexte, PositionFlagsAndTheLastDiscountedPosition) {
    // keinRabatt leads to an adtzusatz row that takes the position out of the header discount.
    struct Pos { const char* npos; const char* konr; bool keinRabatt; };
    struct Fall {
        const char* name;
        const char* rab2;
        std::vector<Pos> positionen;
        const char* letzte;
        bool kommission;
    };
    // In the second case position 11 takes no discount, and of the other two "9" is greater than
    // "10" when compared as text. When no position is exempt the result is empty, although the
    // discount applies.
    const Fall faelle[] = {
        {"header discount 0: empty whatever the positions say", "0", {{"1", "", false}, {"2", "", true}}, "", false},
        {"greatest number by text among discounted", "5", {{"10", "K1", false}, {"9", "", false}, {"11", "", true}}, "9", false},
        {"every position discounted: empty", "5", {{"1", "", false}, {"2", "K2", false}}, "", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The header's "K1 " carries a blank that must be ignored: a position with K1 doesn't set
        // the commission flag, nor does an empty one, but K2 does.
        const qint64 auf = beleg(13, {{s("auf_nrab2"), s(f.rab2)}, {s("auf_ckonr"), s("K1 ")}});
        for (const Pos& p : f.positionen) {
            const qint64 pos = position(auf, "10", "1", {{s("adt_npos"), s(p.npos)}, {s("adt_ckonr"), s(p.konr)}});
            if (p.keinRabatt)
                insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), pos}, {s("adz_lkeinrabatt"), true}});
        }
        auto ses = session();
        positionsmerkmale(*ses, kontext, auf);
        EXPECT_EQ(text("cLetztePositionMitRabatt"), s(f.letzte));
        EXPECT_EQ(kontext.print.values.get(s("lKommissionProPosition")).asBool(), f.kommission);
    }
}

// A print run takes its documents' values from rows read for many documents at once: the same
// texts, flags, payment values, deductions and totals as the per-document reads give, over
// documents with every kind of position, a deleted VAT key and a down-payment family.
TEST_P(Belegtexte, RowsReadAheadGiveTheValuesOfThePerDocumentReads) {
    const qint64 ustWeg = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 7}});
    // The row stays in the table and is only flagged as deleted. A bulk read that overlooks the
    // flag would find 7 % where the single read finds no rate.
    db->exec(s("UPDATE \"umsatzsteuer\" SET \"row_deleted\" = ? WHERE \"ums_nid\" = ?"), {true, ustWeg});
    // Stored with blanks, so both ways of reading have to trim the code alike.
    const qint64 eur = insert("waehrung", "wae_nid", {{s("wae_ckbez"), s(" USD ")}});
    const qint64 dach = beleg(11, {{s("auf_cfaufnr"), s("AB-1")}});
    const qint64 ar = beleg(13, {{s("auf_nrgtyp"), 3}, {s("auf_narnr"), 1}, {s("auf_ndach"), dach}, {s("auf_nwert"), 100},
                                 {s("auf_deing"), QDate(2024, 1, 3)}, {s("auf_cfaufnr"), s("AR-1")}});
    insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), ar}, {s("afz_nrgtyp2"), 1}});
    // The richest of the documents: a final invoice with a deduction, discount, currency factor,
    // cash discount and both dates, so that nearly every value in namen depends on it.
    const qint64 sr = beleg(13, {{s("auf_nrgtyp"), 2}, {s("auf_ndach"), dach}, {s("auf_nrab2"), s("5")}, {s("auf_ckonr"), s("K1 ")},
                                 {s("auf_dldate"), QDate(2024, 3, 1)}, {s("auf_deing"), QDate(2024, 2, 1)}, {s("auf_nnetto"), 30},
                                 {s("auf_nsktag"), 10}, {s("auf_nsko"), s("2")}, {s("auf_nwaeid"), eur}, {s("auf_nfaktor"), s("1.5")},
                                 {s("auf_mzahltxt"), s("innerhalb 10 Tagen 2 %, 30 Tage netto")}, {s("auf_cfaufnr"), s(" SR-1 ")}});
    const qint64 ohneSatz = beleg(10, {{s("auf_nust"), ustWeg}, {s("auf_nwert"), 5}, {s("auf_lfestpreis"), true}});
    struct Pos {
        qint64 auf;
        const char *npos, *vk, *menge;
        QVariantMap v;
        bool keinRabatt = false;
    };
    // Most rows differ in a flag or field of their own, so a filter that differs between the two
    // ways of reading shows up in the counts, the sums or the contents.
    const std::vector<Pos> positionen = {
        {sr, "1", "100", "2", {{s("adt_cprodukt"), s(" Welle ")}, {s("adt_ckonr"), s("K2")}, {s("adt_ngew"), s("1.5")}}},
        {sr, "2", "40", "1", {{s("adt_cposlv"), s("01.02")}, {s("adt_dldate"), QDate(2024, 3, 5)}}, true},
        {sr, "3", "9", "1", {{s("adt_laktiv"), true}, {s("adt_linhalt"), true}}},
        {sr, "4", "8", "1", {{s("adt_lstorno"), true}, {s("adt_dversand"), QDate(2024, 4, 1)}}},
        {sr, "5", "7", "1", {{s("adt_lintpos"), true}, {s("adt_nqm"), s("2.25")}}},
        {sr, "6", "6", "1", {{s("adt_lzwischen2"), true}}},
        {sr, "7", "5", "3", {{s("adt_lober"), true}}},
        {ohneSatz, "1", "3", "1", {}},
    };
    for (const Pos& p : positionen) {
        QVariantMap v = p.v;
        v.insert(s("adt_npos"), s(p.npos));
        const qint64 id = position(p.auf, p.vk, p.menge, v);
        if (p.keinRabatt)
            insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), id}, {s("adz_lkeinrabatt"), true}});
    }
    // ar and dach have no positions, which covers documents for which the bulk read finds no
    // position rows.
    const std::vector<qint64> ids{ar, sr, ohneSatz, dach};
    // Only the values named here are compared. A value newly set by one of these steps has to be
    // added, or a difference in it goes unnoticed.
    const QStringList namen = {"inhaltsverzeichnis", "lKommissionProPosition", "lLieferterminProPosition",
                               "lVersandterminProPosition", "cLetztePositionMitRabatt", "cZahlungsbedingungen", "numssatz",
                               "nzahlbetrag_netto2", "nzahlbetrag_mwst2", "nzahlbetrag_brutto2", "nzahlbetrag_skonto",
                               "abschlagsrechnungen1", "abschlagsrechnungen2", "abschlagsrechnungen3", "abschlagsrechnungen_währung3",
                               "nsumme_abschlag", "auf_cfaufnr", "auf_deing", "auf_mans"};
    // Everything one reading yields: the named values as text, the return values of the steps, the
    // position counts and the totals.
    struct Stand {
        QStringList werte;
        bool zahlung = false;
        bool abschlag = false;
        int positionen = 0, interne = 0;
        QString summen;
    };
    // Each reading inside a transaction given up afterwards: the deductions store what they
    // computed, and the other reading must start from the same rows.
    const auto stand = [&](db::DataSession& ses, qint64 id, const Belegdaten* d) {
        db::Transaction unwritten(ses.database());
        // Hides the fixture's kontext on purpose: each reading starts empty and can't pass on
        // values left by the other.
        DruckKontext kontext;
        kontext.print.globalSetting = [](const QString&) { return s("0"); };
        kontext.featureSwitch = [](const QString&) { return s("0"); };
        Stand st;
        // With d null each step reads for itself; otherwise it gets the rows already held. The
        // calls are the same apart from that.
        const Positionszahl zahl =
            inhaltsverzeichnis(ses, kontext, id, d ? &d->kopf : nullptr, d ? &d->positionen : nullptr);
        st.positionen = zahl.positionen;
        st.interne = zahl.interne;
        const sales::Belegwerte w =
            d ? sales::auftragswert(ses, id, false, wertkopf(*d), wertsummen(*d)) : sales::auftragswert(ses, id, false);
        st.summen = QStringList{w.netto.toString(2), w.wertv.toString(2), w.brutto.toString(2), w.ngewicht.toString(3), w.nqm.toString(3)}
                        .join(s("|"));
        const std::optional<Zahlkopf> kopf = d ? zahlkopf(*d) : zahlkopf(ses, id);
        positionsmerkmale(ses, kontext, id, kopf, d);
        // Takes no session at all: it works from the header alone, whichever way that was read.
        st.zahlung = zahlungsbedingungen(kontext, kopf);
        st.abschlag = abschlagsabzuege(ses, kontext, id, true, d);
        for (const QString& n : namen)
            st.werte << n + s("=") + kontext.print.values.get(n).toDisplay();
        return st;
    };
    for (qint64 id : ids) {
        SCOPED_TRACE(id);
        auto ses = session();
        // Read first and undone by its transaction, so the rows collected next are still the
        // original ones.
        const Stand einzeln = stand(*ses, id, nullptr);
        // Built for all the documents though only one is looked at, so that rows of the others
        // could get mixed in if the grouping were wrong.
        Belegvorrat vorrat(*ses, ids);
        const Belegdaten* d = vorrat.daten(id);
        // Needed before the comparison: with a null pointer stand would read per document again
        // and compare that reading with itself.
        ASSERT_NE(d, nullptr);
        const Stand voraus = stand(*ses, id, d);
        EXPECT_EQ(voraus.werte.join(s("\n")).toStdString(), einzeln.werte.join(s("\n")).toStdString());
        EXPECT_EQ(voraus.zahlung, einzeln.zahlung);
        EXPECT_EQ(voraus.abschlag, einzeln.abschlag);
        EXPECT_EQ(voraus.positionen, einzeln.positionen);
        EXPECT_EQ(voraus.interne, einzeln.interne);
        EXPECT_EQ(voraus.summen.toStdString(), einzeln.summen.toStdString());
    }
}

TEST_P(Belegtexte, ContentsAndCostPosition) {
    const qint64 auf = beleg(11);
    position(auf, "1", "1", {{s("adt_npos"), s("1")}, {s("adt_cprodukt"), s(" Welle ")}});
    // adt_cposlv takes the place of the position number in the contents, so 01.02 is printed and
    // not 2.
    const qint64 kosten = position(auf, "1", "1", {{s("adt_npos"), s("2")}, {s("adt_cposlv"), s("01.02")}, {s("adt_cprodukt"), s("Lager")}});
    // The flag adt_linhalt keeps a position out of the contents, but it is still counted.
    position(auf, "1", "1", {{s("adt_npos"), s("3")}, {s("adt_linhalt"), true}, {s("adt_cprodukt"), s("ohne")}});
    // Outside the contents: a cancelled internal position (not counted) and an internal one.
    position(auf, "1", "1", {{s("adt_npos"), s("4")}, {s("adt_linhalt"), true}, {s("adt_lstorno"), true}, {s("adt_lintpos"), true}});
    position(auf, "1", "1", {{s("adt_npos"), s("5")}, {s("adt_linhalt"), true}, {s("adt_lintpos"), true}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), kosten}, {s("adz_lkostenpos"), true}});
    auto ses = session();
    const Positionszahl zahl = inhaltsverzeichnis(*ses, kontext, auf);
    kostenposition(*ses, kontext, auf);
    EXPECT_EQ(text("inhaltsverzeichnis"), s("1\tWelle\r\n01.02\tLager\r\n"));
    // Positions 1, 2, 3 and 5 count; the fourth is cancelled. That leaves the fifth as the only
    // internal one.
    EXPECT_EQ(zahl.positionen, 4);
    EXPECT_EQ(zahl.interne, 1);
    EXPECT_EQ(kontext.print.values.get(s("nKostenpos")).asDecimal(), db::Decimal(kosten));
}

// The header fields taken from the document row the caller already holds are those read from
// storage: same values, same kinds (dates, numbers, memo, empty fields).
TEST_P(Belegtexte, HeaderFieldsFromTheHeldRowAsRead) {
    // The dates are given as text and the number with a trailing blank, so both ways have to
    // arrive at the same kind and the same content.
    const qint64 auf = beleg(13, {{s("auf_cfaufnr"), s("RE-7 ")}, {s("auf_deing"), s("2024-01-15")}, {s("auf_dldate"), s("2024-02-01")},
                                  {s("auf_mans"), s("Kunde AG\r\nPostfach 99")}, {s("auf_narnr"), 2}, {s("auf_nrgtyp"), 3},
                                  {s("auf_cbetreff"), s("Welle")}});
    // Includes fields the test never fills, because an empty field must come out alike as well.
    static const char* const felder[] = {"auf_nid",  "auf_nstatus", "auf_cfaufnr", "auf_deing", "auf_dldate",  "auf_dversand",
                                         "auf_ckonr", "auf_mans",   "auf_cbetreff", "auf_mvort", "auf_mendt",  "auf_nrgtyp",
                                         "auf_narnr", "auf_crnr",   "auf_cdoc",    "auf_dbdate", "auf_dadatum2", "auf_nrab2",
                                         "auf_lfestpreis"};
    auto ses = session();
    belegkopf(*ses, kontext, auf);
    std::vector<expr::Value> gelesen;
    for (const char* f : felder)
        gelesen.push_back(kontext.print.values.get(s(f)));
    const auto zeile = sitzungsZeile(*ses, s("auftrag"), auf);
    ASSERT_TRUE(zeile);
    // A fresh context, so a field that isn't taken from the row can't be masked by the value read
    // before.
    DruckKontext ausZeile;
    belegkopf(*ses, ausZeile, auf, &*zeile);
    for (std::size_t i = 0; i < std::size(felder); ++i) {
        SCOPED_TRACE(felder[i]);
        const expr::Value v = ausZeile.print.values.get(s(felder[i]));
        // The kind is compared on its own, so that a date delivered as text is reported as such.
        EXPECT_EQ(v.kind(), gelesen[i].kind());
        EXPECT_TRUE(v == gelesen[i]) << v.toDisplay().toStdString() << " / " << gelesen[i].toDisplay().toStdString();
    }
    // Pins one real value, since the comparison alone would also hold if both ways returned
    // nothing.
    EXPECT_EQ(ausZeile.print.values.get(s("auf_cbetreff")).asText(), s("Welle"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Belegtexte, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
