/*
 * Stores documents, quotas, payments and filings in a small tenant, runs the turnover query over a
 * period and compares the rows it leaves in the session's cursors, once for each engine. Most
 * expectations read a row as text: kind, number, date or quota month, net amount and the share
 * already quoted. The kinds met here are 1 invoice, 2 work in progress, 3 quota still open from
 * before the period, 4 scrap credit, 5 credit note and 9 payment. The session outlives a single
 * query, so quota sets opened by one call still serve the next until they are discarded.
 */
#include "exchange/statistics/Registration.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/DbError.h"
#include "tests/exchange/statistics/UmsatzTenant.h"

namespace mivo::test {
namespace {

namespace U = sales::umsatz;

// GoogleTest builds a new fixture for each test and engine, so the ids below are 0 until
// quotierterAuftrag() has run in that same test.
class UmsatzAbfrage : public UmsatzTenant {
public:
    // An order of 900.00 (1,000.00 less a separate discount of 10 %) with one position of
    // 10 × 100.00, quoted 30 % in January, 40 % in February and 10 % in March 2024, and its
    // invoice of 15 March over the whole position.
    void quotierterAuftrag() {
        auftragId = dokument(11, "AU-1", QDate(2023, 12, 1), "900", {{s("auf_nrab2"), 10}});
        const qint64 pos = position(auftragId, "100", "10");
        // The amounts are taken after the discount: 30 % of 900.00 is 270.00. The three quotas add
        // up to 80 %, or 720.00, so a fifth of the order is never quoted although the invoice
        // covers all of it.
        quote(auftragId, 0, 1, 2024, "30", "270");
        quote(auftragId, 0, 2, 2024, "40", "360");
        quote(auftragId, 0, 3, 2024, "10", "90");
        rechnung = dokument(13, "R-1", QDate(2024, 3, 15), "900");
        // adt_nadtid2 holds the id of the order's position. It is the one tie between invoice and
        // order that is passed here, and the quoted share expected of R-1 depends on the order's
        // quotas.
        position(rechnung, "100", "10", {{s("adt_nadtid2"), pos}});
    }
    qint64 auftragId = 0;
    qint64 rechnung = 0;
};

TEST_P(UmsatzAbfrage, AnInvoiceOfQuotedWorkCountsWhatEarlierMonthsHeldAsWorkInProgress) {
    quotierterAuftrag();
    // March: the invoice carries January's and February's quotas, 70 % of 1,000.00 less the
    // discount; March's work in progress holds March's quota only; the open quotas before March
    // are covered by the invoice and leave.
    const db::Cursor& maerz = abfrage(zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    // The last column is the quoted share: 30 % and 40 % of 1,000.00 make 700.00, and less 10 %
    // that is 630.00. March's own 10 % appears as the separate work in progress row of 90.00 and
    // is not part of the 630.00.
    EXPECT_EQ(zeilen(maerz), (QStringList{s("1 R-1 15.03.2024 900.00 630.00"), s("2 AU-1 3/2024 90.00 0.00")}));
    // The sum cursor holds work in progress only: 90.00 for March, without the 630.00 carried by
    // the invoice.
    EXPECT_EQ(sitzung->cursor(s("corsumquote"))->value(0, 0).toDecimal().toString(2), s("90.00"));
    const int r = 0;
    EXPECT_TRUE(wert(maerz, r, "mdetails").contains(s("AU-1  ")));

    // February, before the invoice: February's work in progress; January's quota still open.
    const db::Cursor& februar = abfrage(zeitraum(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    // The same January quota that the March invoice absorbs is a row of kind 3 here, because the
    // invoice of 15 March lies after this period.
    EXPECT_EQ(zeilen(februar), (QStringList{s("2 AU-1 2/2024 360.00 0.00"), s("3 AU-1 1/2024 270.00 0.00")}));

    // The quarter: one row per quota month, none of them lost to another.
    const db::Cursor& quartal = abfrage(zeitraum(QDate(2024, 1, 1), QDate(2024, 3, 31)));
    // No quota is older than 1 January, so the invoice's quoted share falls to 0.00 and all three
    // months show up as work in progress of the period.
    EXPECT_EQ(zeilen(quartal), (QStringList{s("1 R-1 15.03.2024 900.00 0.00"), s("2 AU-1 1/2024 270.00 0.00"),
                                            s("2 AU-1 2/2024 360.00 0.00"), s("2 AU-1 3/2024 90.00 0.00")}));

    // Without work in progress: only invoices and credit notes, nothing quoted.
    const db::Cursor& ohne = abfrage(zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31), false));
    // Same month as the first query, but the quoted share is 0.00 instead of 630.00: switching
    // work in progress off also switches off the quotas carried by invoices.
    EXPECT_EQ(zeilen(ohne), (QStringList{s("1 R-1 15.03.2024 900.00 0.00")}));
}

// Whoever changes quotas between two queries on one session has to call quotenVerwerfen() first,
// otherwise the second query still counts the old ones.
TEST_P(UmsatzAbfrage, TheQuotaSetsStayOpenUntilTheCallerDiscardsThem) {
    quotierterAuftrag();
    abfrage(zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    ASSERT_NE(sitzung->cursor(s("curquotauftrag")), nullptr);
    // A quota written after the first call is not seen while the kept sets are open …
    db->exec(s("DELETE FROM \"auftragquoten\" WHERE \"auq_nmonat\" = 2"));
    exchange::statistics::umsaetze(*sitzung, zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31)), QDate(2024, 6, 30));
    // 630.00 still contains February's 40 %, although its row has just been deleted from the
    // table.
    EXPECT_EQ(wert(*sitzung->cursor(s("currechnung")), 0, "quotiert"), s("630.00"));
    // … and is once they are discarded.
    exchange::statistics::quotenVerwerfen(*sitzung);
    exchange::statistics::umsaetze(*sitzung, zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31)), QDate(2024, 6, 30));
    // Only January's quota is left before March: 30 % of 1,000.00 less 10 % is 270.00.
    EXPECT_EQ(wert(*sitzung->cursor(s("currechnung")), 0, "quotiert"), s("270.00"));
}

// Six documents of one month, three of which count at first: R-0 has no value, R-S is cancelled
// and R-D is a pass-through document. SR-1 counts with 500.00, not with its stored 1,000.00, under
// either setting.
TEST_P(UmsatzAbfrage, AmountsFollowTheInvoiceKindAndTheSettings) {
    dokument(13, "AR-1", QDate(2024, 3, 2), "500", {{s("auf_nwertv"), s("400")}, {s("auf_nrgtyp"), 3}});
    dokument(13, "SR-1", QDate(2024, 3, 3), "1000", {{s("auf_nwertv"), s("500")}, {s("auf_nrgtyp"), 2}});
    dokument(51, "G-1", QDate(2024, 3, 4), "50");
    dokument(13, "R-0", QDate(2024, 3, 5), "0");
    dokument(13, "R-S", QDate(2024, 3, 6), "70", {{s("auf_lstorno"), true}});
    dokument(13, "R-D", QDate(2024, 3, 7), "80", {{s("auf_ldurch"), true}});
    const auto maerz = zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(zeilen(abfrage(maerz)),
              (QStringList{s("1 AR-1 02.03.2024 500.00 0.00"), s("1 SR-1 03.03.2024 500.00 0.00"), s("5 G-1 04.03.2024 50.00 0.00")}));

    // The first setting makes AR-1 count with its auf_nwertv of 400.00 instead of 500.00, the
    // second lets the zero invoice R-0 in. R-S and R-D stay out all the same. The settings are
    // saved first, then globopttoarray() runs, then the query.
    frame::savetestsetting(s("umsatzabschlag"), s("1"));
    frame::saveglobsetting(s("Rechnung_ohne_wert"), s("1"));
    frame::globopttoarray();
    EXPECT_EQ(zeilen(abfrage(maerz)), (QStringList{s("1 AR-1 02.03.2024 400.00 0.00"), s("1 SR-1 03.03.2024 500.00 0.00"),
                                                   s("1 R-0 05.03.2024 0.00 0.00"), s("5 G-1 04.03.2024 50.00 0.00")}));
}

TEST_P(UmsatzAbfrage, APaymentIsSharedOverTheInvoicesItPays) {
    const qint64 zahlung = insert("zahlungen", "zah_nid",
                                  {{s("zah_nbetrag"), s("1190")}, {s("zah_ddatum"), QDate(2024, 4, 20)}, {s("zah_mbem"), s("Überweisung")}});
    dokument(13, "R-1", QDate(2024, 3, 1), "600", {{s("auf_nzahid"), zahlung}, {s("auf_lber"), true}});
    // 30 days from 2 March put the due date on 1 April, which makes the payment of 20 April 19
    // days late.
    dokument(13, "R-2", QDate(2024, 3, 2), "400", {{s("auf_nzahid"), zahlung}, {s("auf_lber"), true}, {s("auf_nnetto"), 30}});
    auto a = zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31), false);
    a.lzahlung = true;
    const db::Cursor& c = abfrage(a);
    // Two invoice rows, followed by one payment row for each of them. The checks below address the
    // rows by number, so the test stops here if the count differs.
    ASSERT_EQ(c.rowCount(), 4);
    EXPECT_EQ(wert(c, 0, "rgbrutto"), s("714.00"));
    EXPECT_EQ(wert(c, 0, "zah_nbetrag"), s("714.00"));
    EXPECT_EQ(wert(c, 1, "zah_nbetrag"), s("476.00"));
    EXPECT_EQ(wert(c, 1, "ueberfaellig"), s("19")) << "paid 19 days after the due date of 1 April";
    // The payment rows carry 20 April although the period ends on 31 March: the invoice's date
    // selects them, not their own.
    EXPECT_EQ(zeilen(c).mid(2), (QStringList{s("9 R-1 20.04.2024 600.00 0.00"), s("9 R-2 20.04.2024 400.00 0.00")}));
    EXPECT_EQ(wert(c, 3, "rgbrutto"), s("476.00"));

    // The short form keeps only documents whose payment was cut without reason.
    a.lkurz = true;
    EXPECT_TRUE(zeilen(abfrage(a)).isEmpty());
}

TEST_P(UmsatzAbfrage, APlantOrAreaTakesItsFilingsOnceAndAreaNamesWhole) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    // The first two areas belong to the plant, W10 to none. The names are chosen so that a
    // comparison by beginning would mix up W1, W1 Service and W10.
    const qint64 a = ordner("W1", nord), b = ordner("W1 Service", nord), c = ordner("W10", 0);
    const qint64 r1 = dokument(13, "R-1", QDate(2024, 3, 1), "100");
    const qint64 r2 = dokument(13, "R-2", QDate(2024, 3, 2), "200");
    ablegen(r1, a, 13);
    ablegen(r1, b, 13);
    ablegen(r2, c, 13);
    ablegen(r2, a, 11);  // filed under another kind: not the invoice's folder
    const qint64 schrott = insert("eingangsrg", "erg_nid",
                                  {{s("erg_crgnr"), s("E-7")}, {s("erg_ddatum"), QDate(2024, 3, 9)}, {s("erg_nrgnetto"), s("40")},
                                   {s("erg_nmwst"), s("7.60")}, {s("erg_nadrid"), kunde}, {s("erg_lschrott"), true}});
    ablegen(schrott, a, 1032);

    auto anfrage = zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31));
    anfrage.bereich = nord;
    // R-1 is filed in two areas of the plant and still gives one row. The scrap credit has an
    // empty date, hence the two blanks in its text.
    EXPECT_EQ(zeilen(abfrage(anfrage)), (QStringList{s("1 R-1 01.03.2024 100.00 0.00"), s("4 E-7  40.00 0.00")}));
    // A number in bereich selects a plant and yields its short name, while a text selects one area
    // and comes back unchanged.
    EXPECT_EQ(cwerk, s("Nord"));
    // The tax rate is derived from the amounts: 7.60 on 40.00 is 19 %.
    EXPECT_EQ(wert(*sitzung->cursor(s("currechnung")), 1, "ums_nsatz"), s("19.00"));

    anfrage.bereich = s("W1");
    // R-2 must not appear: its invoice filing is in W10, and its filing in W1 is of kind 11.
    EXPECT_EQ(zeilen(abfrage(anfrage)), (QStringList{s("1 R-1 01.03.2024 100.00 0.00"), s("4 E-7  40.00 0.00")}));
    EXPECT_EQ(cwerk, s("W1"));
    // Setting the flag removes the scrap credit from the result, it does not ask for scrap. It
    // stays set for the W10 query below.
    anfrage.lschrott = true;
    EXPECT_EQ(zeilen(abfrage(anfrage)), (QStringList{s("1 R-1 01.03.2024 100.00 0.00")}));
    anfrage.bereich = s("W10");
    EXPECT_EQ(zeilen(abfrage(anfrage)), (QStringList{s("1 R-2 02.03.2024 200.00 0.00")}));
}

TEST_P(UmsatzAbfrage, ConditionsAreBoundAndUnknownFieldsRefused) {
    const qint64 intern = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Werkstatt")}, {s("adr_lintern"), true}});
    dokument(13, "R-1", QDate(2024, 3, 1), "100", {{s("auf_csparte"), s("A")}, {s("auf_laül"), true}});
    dokument(13, "R-2", QDate(2024, 3, 2), "200", {{s("auf_nadrid"), intern}, {s("auf_dbudat"), QDate(2024, 3, 9)}});
    auto a = zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31), false);
    struct Fall {
        const char* name;
        U::Bedingung bedingung;
        QStringList nummern;
    };
    // A condition consists of a field, a comparison, a value and, in place of the value, a second
    // field to compare with. The booking date case uses that last form and finds R-2, booked on 9
    // March but dated 2 March.
    const std::vector<Fall> faelle{
        {"internal customers", {s("adr_lintern"), s("="), db::Value(true), {}}, {s("R-2")}},
        {"external customers", {s("adr_lintern"), s("="), db::Value(false), {}}, {s("R-1")}},
        {"the customer", {s("adr_nid"), s("="), db::Value(kunde), {}}, {s("R-1")}},
        {"booking date differs", {s("auf_deing"), s("<>"), {}, s("auf_dbudat")}, {s("R-2")}},
        {"the division letter, whole", {s("auf_csparte"), s("="), db::Value(s("A")), {}}, {s("R-1")}},
        {"labour leasing", {s("auf_laül"), s("="), db::Value(true), {}}, {s("R-1")}},
        {"a hostile text is a value", {s("auf_csparte"), s("="), db::Value(s("A' OR 1=1 --")), {}}, {}},
    };
    for (const Fall& f : faelle) {
        a.belegBedingungen = {f.bedingung};
        QStringList nummern;
        const db::Cursor& c = abfrage(a);
        for (int r = 0; r < c.rowCount(); ++r)
            nummern << wert(c, r, "auf_cfaufnr").trimmed();
        EXPECT_EQ(nummern, f.nummern) << f.name;
    }
    // A field name or a comparison sign becomes part of the statement's text and cannot be bound
    // like a value, so whatever the query does not know has to end in a DbError. The third case
    // shows that the second field is checked as well.
    for (const U::Bedingung& b : {U::Bedingung{s("auf_nwert) OR (1=1"), s("="), db::Value(1), {}},
                                  U::Bedingung{s("auf_nwert"), s("; DELETE"), db::Value(1), {}},
                                  U::Bedingung{s("auf_nwert"), s("="), {}, s("uwert1")}}) {
        a.belegBedingungen = {b};
        EXPECT_THROW(abfrage(a), db::DbError) << b.feld.toStdString() << b.vergleich.toStdString();
    }
}

TEST_P(UmsatzAbfrage, TheRegisteredQueryServesTheListsOfReceivables) {
    // Clearing the registration first proves that registerTurnoverServices() sets it, whatever an
    // earlier test in the same process has left behind.
    U::registrieren({});
    exchange::statistics::registerTurnoverServices();
    ASSERT_TRUE(U::verfuegbar());
    dokument(13, "R-1", QDate(2024, 3, 1), "100");
    auto s1 = session();
    const std::optional<QString> cwerk = U::umsaetze(*s1, zeitraum(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    ASSERT_TRUE(cwerk.has_value());
    EXPECT_EQ(zeilen(*s1->cursor(s("currechnung"))), (QStringList{s("1 R-1 01.03.2024 100.00 0.00")}));
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, UmsatzAbfrage, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
