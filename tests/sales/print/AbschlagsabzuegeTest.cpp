/*
 * Calls the deduction step abschlagsabzuege on real tenant rows and checks both what it leaves in
 * the print context and what it writes back to the invoice. Each test builds a family of documents
 * with abschlag and rechnung, opens a session, runs the step and then reads lists, totals and the
 * stored sum. Settings and rows have to be in place before the step runs. All calls within a test
 * share one kontext, so a later call must replace the lists of the earlier one.
 */
#include "sales/print/Abschlagsabzuege.h"
#include "platform/db/Cursor.h"
#include "platform/expr/Expression.h"
#include "tests/sales/print/TexteTenant.h"

namespace mivo {
namespace {

using namespace sales::print;
using test::s;

class Abschlagsabzuege : public test::TexteTenant {
public:
    // A down-payment invoice of the family `dach`, with a booking of `bezahlt` gross when given.
    qint64 abschlag(qint64 dach, int nr, int netto, int bezahlt = 0, QVariantMap v = {}) {
        // QMap::insert replaces an existing key, so the caller's v can add fields such as
        // auf_lstorno but can't override the five set here.
        v.insert(s("auf_nrgtyp"), 3);
        v.insert(s("auf_narnr"), nr);
        v.insert(s("auf_ndach"), dach);
        v.insert(s("auf_nwert"), netto);
        // The running number doubles as the day of the month, here in January and below in
        // February for the booking. A nr above 29 would give an invalid date for a booked invoice.
        v.insert(s("auf_deing"), QDate(2024, 1, nr));
        const qint64 id = beleg(13, v);
        // Without an amount no booking row exists at all, which is what makes the step label the
        // invoice "berechnet" instead of "bezahlt".
        if (bezahlt)
            insert("buchungen", "buc_nid",
                   {{s("buc_naufid"), id}, {s("buc_cart"), s("ZA")}, {s("buc_nbetragbrutto"), bezahlt},
                    {s("buc_ddatum"), QDate(2024, 2, nr)}});
        return id;
    }
    // The invoice gets no positions, so it is marked as a fixed price and its net is the entered
    // auf_nwert. Type 2 is the final invoice in these tests. Unlike abschlag it sets no date and
    // no running number.
    qint64 rechnung(int typ, qint64 dach, int netto, QVariantMap v = {}) {
        v.insert(s("auf_nrgtyp"), typ);
        v.insert(s("auf_ndach"), dach);
        v.insert(s("auf_nwert"), netto);
        v.insert(s("auf_lfestpreis"), true);
        return beleg(13, v);
    }
    // One element of the list, holding one entry per deducted invoice, separated by CR LF. For
    // invoices, 1 is the date, 2 the label, 3 net, 4 VAT, 5 gross, 6 the booking date and 7 the
    // rate; the form's payment table fills the elements differently.
    QString liste(int index) const { return element(s("abschlagsrechnungen"), index); }
};

// Each case: settings, the family, the printed invoice; the listed labels, deducted nets, the
// amount to pay and the stored sum.
TEST_P(Abschlagsabzuege, DeductionsOfFinalAndDownPaymentInvoices) {
    // The expected zahlbetrag is label, net, VAT and gross joined by tabs, in German number
    // format. absrg is the stored sum with a decimal point, because it is also converted to a
    // double below.
    struct Fall {
        const char* name;
        QMap<QString, QString> settings;
        std::function<qint64(Abschlagsabzuege&, qint64 dach)> familie;  // gives the printed invoice
        const char* labels;
        const char* netto;
        const char* zahlbetrag;
        const char* absrg;
        QMap<QString, QString> schalter = {};
    };
    const Fall faelle[] = {
        {"final invoice: paid and invoiced", {},
         [](Abschlagsabzuege& t, qint64 d) {
             // 11900 is 10000 plus 19 % VAT. The second invoice has no booking and is deducted all
             // the same: 30000 - 10000 - 10000 leaves 10000 net, 1900 VAT and 11900 gross.
             t.abschlag(d, 1, 10000, 11900);
             t.abschlag(d, 2, 10000);
             return t.rechnung(2, d, 30000);
         },
         "1.AR(bezahlt)\r\n2.AR(berechnet)", "10.000,00\r\n10.000,00", "Zahlbetrag\t10.000,00\t1.900,00\t11.900,00", "20000.00"},
        {"only paid ones", {{s("Abschlagbezahlt"), s("1")}},
         [](Abschlagsabzuege& t, qint64 d) {
             // With this setting the unbooked second invoice drops out of the list and out of the
             // sum, so 30000 - 10000 leaves 20000 net.
             t.abschlag(d, 1, 10000, 11900);
             t.abschlag(d, 2, 10000);
             return t.rechnung(2, d, 30000);
         },
         "1.AR(bezahlt)", "10.000,00", "Zahlbetrag\t20.000,00\t3.800,00\t23.800,00", "10000.00"},
        {"cumulative: each predecessor with its increase", {{s("ar_kumuliert"), s("1")}},
         [](Abschlagsabzuege& t, qint64 d) {
             // Here each net is the running total so far. The second line shows 25000 - 10000 =
             // 15000, the stored sum is 25000, and the third invoice has 40000 - 25000 = 15000
             // left to pay.
             t.abschlag(d, 1, 10000);
             t.abschlag(d, 2, 25000);
             return t.abschlag(d, 3, 40000);
         },
         "1.AR(berechnet)\r\n2.AR(berechnet)", "10.000,00\r\n15.000,00", "Zahlbetrag\t15.000,00\t2.850,00\t17.850,00", "25000.00"},
        {"down-payment invoice without cumulation deducts nothing", {},
         [](Abschlagsabzuege& t, qint64 d) {
             // The preset 500 proves that the stored sum is reset to 0 when nothing is deducted,
             // not merely left alone.
             t.abschlag(d, 1, 10000);
             return t.abschlag(d, 2, 25000, 0, {{s("auf_nabsrg"), 500}});
         },
         "", "", "", "0.00"},
        {"cancelled and other families left out, advance label", {{s("akontobez"), s("0")}},
         [](Abschlagsabzuege& t, qint64 d) {
             // Only the 5000 may count: the 10000 are cancelled, and the 7000 hang on d + 1000, a
             // parent number outside this family. The auftragzusatz row turns the label from AR
             // into AZR.
             t.abschlag(d, 1, 10000, 0, {{s("auf_lstorno"), true}});
             const qint64 azr = t.abschlag(d, 2, 5000);
             t.insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), azr}, {s("afz_nrgtyp2"), 1}});
             t.abschlag(d + 1000, 1, 7000);
             return t.rechnung(2, d, 30000);
         },
         "2.AZR(berechnet)", "5.000,00", "Zahlbetrag\t25.000,00\t4.750,00\t29.750,00", "5000.00"},
        {"akonto labels", {{s("akontobez"), s("1")}},
         [](Abschlagsabzuege& t, qint64 d) {
             // The same amounts as in the first case; only the labels change, with one wording for
             // a booked invoice and another for an unbooked one.
             t.abschlag(d, 1, 10000, 11900);
             t.abschlag(d, 2, 10000);
             return t.rechnung(2, d, 30000);
         },
         "1.Akontozahlung\r\n2.Akontoanforderung", "10.000,00\r\n10.000,00", "Zahlbetrag\t10.000,00\t1.900,00\t11.900,00", "20000.00"},
        {"paid sums from the payments, cancelled invoices included", {},
         [](Abschlagsabzuege& t, qint64 d) {
             // The switch makes the payment row count instead of the booking: 5950 gross is 5000
             // net at 19 %, although 11900 was booked. The invoice is listed even though it is
             // cancelled.
             const qint64 storniert = t.abschlag(d, 1, 10000, 11900, {{s("auf_lstorno"), true}});
             t.insert("zahlungen", "zah_nid", {{s("zah_naufid"), storniert}, {s("zah_nbetrag"), 5950}, {s("zah_ddatum"), QDate(2024, 2, 3)}});
             return t.rechnung(2, d, 30000);
         },
         "1.AR(bezahlt)", "5.000,00", "Zahlbetrag\t25.000,00\t4.750,00\t29.750,00", "5000.00",
         {{s("ausdruckAbschlagsrechnungen"), s("1")}}},
        {"no family: nothing listed, 0 stored", {},
         [](Abschlagsabzuege& t, qint64) { return t.rechnung(2, 0, 30000, {{s("auf_nabsrg"), 77}}); }, "", "", "", "0.00"},
        {"payment table without the form's table: no lines", {{s("zahlungstabelle"), s("1")}},
         [](Abschlagsabzuege& t, qint64 d) {
             // No curZahlung cursor is created in this case, so the step has no payment lines to
             // list. The booked predecessor isn't used in its place, and the preset 77 is cleared.
             t.abschlag(d, 1, 10000, 11900);
             return t.rechnung(2, d, 30000, {{s("auf_nabsrg"), 77}});
         },
         "", "", "", "0.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both maps are replaced as a whole, so no setting of one case carries over into the next.
        globals = f.settings;
        switches = f.schalter;
        // A new parent per case keeps the invoices of earlier cases, which stay in the same
        // database, out of this family.
        const qint64 dach = beleg(11);
        const qint64 id = f.familie(*this, dach);
        auto ses = session();
        ASSERT_TRUE(abschlagsabzuege(*ses, kontext, id));
        EXPECT_EQ(liste(2), s(f.labels));
        EXPECT_EQ(liste(3), s(f.netto));
        EXPECT_EQ(text("zahlbetrag"), s(f.zahlbetrag));
        EXPECT_EQ(amount("auftrag", "auf_nabsrg", "auf_nid", id), s(f.absrg));
        // The remaining net is the invoice net less the stored sum, for example 30000 - 20000 =
        // 10000. It is taken from the stored row, so it fails if the step writes auf_nabsrg
        // without recomputing the totals.
        const double wertv = field("auftrag", "auf_nwert", "auf_nid", id).toDouble() - QString::fromUtf8(f.absrg).toDouble();
        EXPECT_DOUBLE_EQ(field("auftrag", "auf_nwertv", "auf_nid", id).toDouble(), wertv) << "totals recomputed";
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(Abschlagsabzuege, LinesOfAListedInvoiceAndTheCurrencyList) {
    const qint64 eur = insert("waehrung", "wae_nid", {{s("wae_ckbez"), s("EUR")}});
    const qint64 dach = beleg(11);
    const qint64 ar = abschlag(dach, 1, 10000, 11900, {{s("auf_nwaeid"), eur}, {s("auf_cfaufnr"), s("AR-1")}});
    // This invoice has no booking, number or currency, to show what an empty value does in each
    // list.
    abschlag(dach, 2, 1000);
    const qint64 id = rechnung(2, dach, 30000);
    auto ses = session();
    ASSERT_TRUE(abschlagsabzuege(*ses, kontext, id));
    EXPECT_EQ(liste(1), s("01.01.2024\r\n02.01.2024"));
    EXPECT_EQ(liste(4), s("1.900,00\r\n190,00"));
    EXPECT_EQ(liste(5), s("11.900,00\r\n1.190,00"));
    // The missing booking date still takes up its line, so entry n of each list belongs to the
    // same invoice.
    EXPECT_EQ(liste(6), s("01.02.2024\r\n"));
    EXPECT_EQ(liste(7), s("+19%\r\n+19%"));
    EXPECT_EQ(element(s("abschlagsrechnungen2"), 1), s("AR-1\r\n"));
    EXPECT_EQ(element(s("abschlagsrechnungen2"), 3), s("10.000,00\r\n1.000,00"));
    // 11900 + 1190 gross are deducted. The invoice itself is 35700 gross, which leaves the 22610
    // of the next check.
    EXPECT_EQ(kontext.print.values.get(s("nsumme_abschlag")).asDecimal().toString(2), s("13090.00"));
    EXPECT_EQ(kontext.print.values.get(s("nzahlbetrag_brutto")).asDecimal().toString(2), s("22610.00"));
    // Layouts read the lists under their own names, the element in brackets.
    const expr::Value v = expr::Expression::compile(s("abschlagsrechnungen_währung[5]")).evaluate(kontext.print.values);
    // The first line carries the code from its currency row; the second invoice has no currency
    // and gets the euro sign.
    EXPECT_EQ(v.asText(), s("11.900,00 EUR\r\n1.190,00 \u20ac"));
    (void)ar;
}

TEST_P(Abschlagsabzuege, LockedInvoiceKeepsItsSumAndEachInvoiceShowsItsOwn) {
    const qint64 d1 = beleg(11), d2 = beleg(11);
    abschlag(d1, 1, 10000, 11900);
    abschlag(d1, 2, 10000);
    abschlag(d2, 1, 3000);
    // The lock stops only the writing. The lists still show the two real deductions, while the
    // stored 123 isn't replaced by 20000.
    const qint64 gesperrt = rechnung(2, d1, 30000, {{s("auf_lsperre"), true}, {s("auf_nabsrg"), 123}});
    const qint64 zweite = rechnung(2, d2, 9000);
    auto ses = session();
    ASSERT_TRUE(abschlagsabzuege(*ses, kontext, gesperrt));
    EXPECT_EQ(liste(2), s("1.AR(bezahlt)\r\n2.AR(berechnet)"));
    EXPECT_EQ(amount("auftrag", "auf_nabsrg", "auf_nid", gesperrt), s("123.00"));
    // Runs on the same context and session as before, so lines left over from the first invoice
    // would show up here.
    ASSERT_TRUE(abschlagsabzuege(*ses, kontext, zweite));
    EXPECT_EQ(liste(2), s("1.AR(berechnet)"));
    EXPECT_EQ(liste(3), s("3.000,00"));
    EXPECT_EQ(amount("auftrag", "auf_nabsrg", "auf_nid", zweite), s("3000.00"));
    // A locked invoice that deducts nothing keeps its stored sum as well.
    const qint64 gesperrtOhne = abschlag(d2, 2, 4000, 0, {{s("auf_lsperre"), true}, {s("auf_nabsrg"), 55}});
    ASSERT_TRUE(abschlagsabzuege(*ses, kontext, gesperrtOhne));
    EXPECT_EQ(amount("auftrag", "auf_nabsrg", "auf_nid", gesperrtOhne), s("55.00"));
}

// The form's payment table: payments with an amount, on or before the booking date.
TEST_P(Abschlagsabzuege, PaymentTableOfTheForm) {
    globals = {{s("zahlungstabelle"), s("1")}};
    const qint64 id = rechnung(2, beleg(11), 30000, {{s("auf_dbudat"), QDate(2024, 3, 1)}, {s("auf_nabsrg"), 77}});
    auto ses = session();
    using db::FieldType;
    // The step takes no cursor as an argument, so the table has to be created under this name in
    // the very session that is passed to it.
    db::Cursor& z = ses->createCursor(s("curZahlung"), {{s("datum"), FieldType::Date}, {s("art"), FieldType::Character, 2},
                                                        {s("auf_cfaufnr"), FieldType::Character, 20},
                                                        {s("buc_nbetragnetto"), FieldType::Numeric, 14, 2},
                                                        {s("betrag"), FieldType::Numeric, 14, 2}});
    struct Zeile { QDate datum; const char* art; const char* nr; const char* netto; const char* betrag; };
    // The booking date is 01.03.2024: the second row drops out for its zero amount and the third
    // for being a day late, while the fourth falls on the day itself and stays. The blanks around
    // AR-1 must be trimmed.
    const Zeile zeilen[] = {{QDate(2024, 2, 1), "ZA", " AR-1 ", "1000.00", "1190.00"},
                            {QDate(2024, 2, 2), "SK", "AR-1", "0.00", "0.00"},
                            {QDate(2024, 3, 2), "ZA", "AR-2", "500.00", "595.00"},
                            {QDate(2024, 3, 1), "GU", "G-1", "100.00", "119.00"}};
    for (const Zeile& r : zeilen) {
        z.append();
        z.setValue(s("datum"), db::Value(r.datum));
        z.setValue(s("art"), db::Value(s(r.art)));
        z.setValue(s("auf_cfaufnr"), db::Value(s(r.nr)));
        z.setValue(s("buc_nbetragnetto"), db::Value(*db::Decimal::parse(s(r.netto))));
        z.setValue(s("betrag"), db::Value(*db::Decimal::parse(s(r.betrag))));
    }
    ASSERT_TRUE(abschlagsabzuege(*ses, kontext, id));
    EXPECT_EQ(liste(1), s("01.02.2024\r\n01.03.2024"));
    EXPECT_EQ(liste(2), s("ZA\r\nGU"));
    EXPECT_EQ(liste(3), s("AR-1\r\nG-1"));
    // The VAT is the difference of the two amounts, 1190 - 1000 and 119 - 100. The gross list
    // below has no thousands separator, unlike the invoice lists.
    EXPECT_EQ(liste(5), s("190,00\r\n19,00"));
    EXPECT_EQ(liste(6), s("1190,00\r\n119,00"));
    // In this mode the value is the total of the listed payments, 1190 + 119, not an amount still
    // to pay.
    EXPECT_EQ(kontext.print.values.get(s("nzahlbetrag_brutto")).asDecimal().toString(2), s("1309.00"));
    EXPECT_EQ(amount("auftrag", "auf_nabsrg", "auf_nid", id), s("0.00"));
}

TEST_P(Abschlagsabzuege, MissingVatRateEndsTheRun) {
    // The VAT key 99 yields no rate, so the step must return false and tell the user why.
    const qint64 id = rechnung(2, beleg(11), 1000, {{s("auf_nust"), 99}});
    auto ses = session();
    EXPECT_FALSE(abschlagsabzuege(*ses, kontext, id));
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Umsatzsteuer ist falsch eingegeben!")});
}

// Runs each test above once per database engine; without it GoogleTest has no parameters to run
// them with.
INSTANTIATE_TEST_SUITE_P(Engines, Abschlagsabzuege, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
