// The payment, booking, additional payment and incoming invoice lists: columns, credit-note
// signs, year filters, option boxes, the supplier totals with their ranking.
#include "tests/navigator/lists/CaseTable.h"

#include "navigator/lists/PostProcess.h"

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// Fills a tenant with a small set of payments, invoices and bookings and checks what the list
// requests make of it. The first test hands this function and a table of expected ids and cells to
// runCaseTable; the second sends the same invoices through runList and postProcess to check the
// condensed supplier rows. Both rest on the ids, dates and amounts set here, so a changed or added
// row can shift expectations in either test. Most dates are fixed in 2023 and 2024, while the due
// dates follow the current day.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"steuerart", "buchungen", "eingangsrg", "zusatzzahl", "stugrp", "bestell", "konten"});
    t.insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_cmatch", QStringLiteral("Alpha")}, {"adr_numsart", 1},
                                         {"adr_cstnr", QStringLiteral("DE1")}, {"adr_ckred", QStringLiteral("K100")}});
    // Beta has no adr_numsart. Payment 2 must still be listed, with an empty Steuerart, so a
    // missing tax kind may not drop the row.
    t.insert(QStringLiteral("adresse"), {{"adr_nid", 2}, {"adr_cmatch", QStringLiteral("Beta")}, {"adr_ckred", QStringLiteral("K200")}});
    t.insert(QStringLiteral("steuerart"), {{"sta_nid", 1}, {"sta_cart", QStringLiteral("Inland")}});
    t.insert(QStringLiteral("person"), {{"per_nid", 8}, {"per_cname", QStringLiteral("Schulz")}});
    t.insert(QStringLiteral("stugrp"), {{"grp_nid", 1}, {"grp_cbez", QStringLiteral("Material")}});
    t.insert(QStringLiteral("bestell"), {{"bes_nid", 100}, {"bes_nextid", QStringLiteral("B-100")}});
    t.insert(QStringLiteral("konten"), {{"kon_nid", 1}, {"kon_ckonto", QStringLiteral("3400")}});

    t.insert(QStringLiteral("zahlungen"), {{"zah_nid", 1}, {"zah_ddatum", QDate(2024, 3, 1)}, {"zah_nbetrag", 100}, {"zah_nadrid", 1},
                                           {"zah_cbem", QStringLiteral("Skonto")}, {"zah_naufid", 50}});
    t.insert(QStringLiteral("zahlungen"), {{"zah_nid", 2}, {"zah_ddatum", QDate(2024, 7, 1)}, {"zah_nbetrag", 50}, {"zah_nadrid", 2},
                                           {"zah_lberecht", true}});
    // The last day of 2023 lies just outside the year 2024. The payment must be missing from the
    // lists of 2024 and be the only one when the request date is set to 2023.
    t.insert(QStringLiteral("zahlungen"), {{"zah_nid", 3}, {"zah_ddatum", QDate(2023, 12, 31)}, {"zah_nbetrag", 10}, {"zah_nadrid", 1}});

    // Due dates are relative to today, so the case with only the due invoices holds on whatever
    // day it runs: invoice 10 was due yesterday, invoice 13 is due tomorrow. The discount date of
    // invoice 10 counts from erg_ddatum2, not from erg_ddatum: 3 February plus 10 days gives the
    // expected 2024-02-13, where 1 February would give the 11th.
    const QDate today = QDate::currentDate();
    // An invoice released and due, a paid credit note, an invoice of the year before, one not yet due.
    t.insert(QStringLiteral("eingangsrg"),
             {{"erg_nid", 10}, {"erg_nart", 0}, {"erg_nadrid", 1}, {"erg_crgnr", QStringLiteral("R-1")}, {"erg_ddatum", QDate(2024, 2, 1)},
              {"erg_ddatum2", QDate(2024, 2, 3)}, {"erg_nrgnetto", 100}, {"erg_nmwst", 19}, {"erg_nrgbrutto", 119}, {"erg_nfracht", 10},
              {"erg_nskonto1", 2}, {"erg_nskb1", 2}, {"erg_nskt1", 10}, {"erg_lfrei", true}, {"erg_düber", today.addDays(-1)},
              {"erg_lpruef1", true}, {"erg_lp1", true}, {"erg_lpruef2", true}, {"erg_mdatei", QStringLiteral("r1.pdf")},
              {"erg_ngrpid", 1}, {"erg_nperid2", 8}, {"erg_nbesid", 100}, {"erg_nkonid", 1}, {"erg_nust", 1},
              {"erg_cbelegnr", QStringLiteral("V1")}});
    // The amounts of a credit note are stored positive; erg_nart 1 marks it. List 32 turns them
    // negative (50 becomes -50, 9.5 becomes -9.5), while lists 1032 and -71 must show them as
    // stored. The payment date makes it the one row that is left out without the paid ones.
    t.insert(QStringLiteral("eingangsrg"),
             {{"erg_nid", 11}, {"erg_nart", 1}, {"erg_nadrid", 1}, {"erg_crgnr", QStringLiteral("G-1")}, {"erg_ddatum", QDate(2024, 3, 1)},
              {"erg_nrgnetto", 50}, {"erg_nmwst", 9.5}, {"erg_nrgbrutto", 59.5}, {"erg_nskb1", 1}, {"erg_dbezahlt", QDate(2024, 3, 5)}});
    // This invoice has no release, due date or discount days, so its Skonto1_fällig must stay
    // empty. As the only one of 2023, it also gives Alpha a previous year to be ranked against.
    t.insert(QStringLiteral("eingangsrg"), {{"erg_nid", 12}, {"erg_nart", 0}, {"erg_nadrid", 1}, {"erg_crgnr", QStringLiteral("R-0")},
                                            {"erg_ddatum", QDate(2023, 6, 1)}, {"erg_nrgnetto", 300}, {"erg_nrgbrutto", 357}});
    // Released like invoice 10 but not yet due, so the two together show that the due filter looks
    // at the date and not just at the release.
    t.insert(QStringLiteral("eingangsrg"), {{"erg_nid", 13}, {"erg_nart", 0}, {"erg_nadrid", 2}, {"erg_crgnr", QStringLiteral("R-2")},
                                            {"erg_ddatum", QDate(2024, 4, 1)}, {"erg_nrgnetto", 200}, {"erg_nrgbrutto", 238},
                                            {"erg_lfrei", true}, {"erg_düber", today.addDays(1)}});

    // Booking 1 is the one that meets both conditions of list 1065. Booking 2 points to the same
    // invoice but is of 2023, and booking 3 is of 2024 but has invoice id 0. The booking list
    // without a year brings back booking 2, yet still leaves out booking 3.
    t.insert(QStringLiteral("buchungen"), {{"buc_nid", 1}, {"buc_ddatum", QDate(2024, 2, 20)}, {"buc_nergid", 10}, {"buc_nbetragnetto", 100},
                                           {"buc_cart", QStringLiteral("ZA")}});
    t.insert(QStringLiteral("buchungen"), {{"buc_nid", 2}, {"buc_ddatum", QDate(2023, 2, 20)}, {"buc_nergid", 10}});
    t.insert(QStringLiteral("buchungen"), {{"buc_nid", 3}, {"buc_ddatum", QDate(2024, 5, 1)}, {"buc_nergid", 0}});

    t.insert(QStringLiteral("zusatzzahl"), {{"zuz_nid", 1}, {"zuz_ddatum", QDate(2024, 3, 15)}, {"zuz_nbetrag", 500},
                                            {"zuz_ckommentar", QStringLiteral("Miete")}});
    t.insert(QStringLiteral("zusatzzahl"), {{"zuz_nid", 2}, {"zuz_ddatum", QDate(2024, 1, 10)}, {"zuz_nbetrag", -200}});
}

// The lambda keeps only the pointer, so the text must outlive the request; the string literals
// passed here do.
auto filter(const char* f) {
    return [f](ListRequest& r) { r.registryFilter = QString::fromUtf8(f); };
}

// Column names are compared as UTF-8 text because some contain umlauts, such as erg_düber and
// Prüfer.
const char* const kInvoiceColumns =
    "p1,p2,p3,p4,p5,art,erg_crgnr,Lieferant,Rechnungsdatum,Eingangsdatum,erg_dbdatum,erg_düber,erg_nrgnetto,erg_nmwst,"
    "erg_nrgbrutto,erg_noffen,erg_nskonto1,skontobetrag1,erg_nskt1,Skonto1_fällig,erg_nskonto2,skontobetrag2,erg_nskt2,"
    "Skonto2_fällig,erg_dnetto,erg_dbezahlt,Kostenart,erg_ckostst,erg_ckosttr,erg_ckauszug,Prüfer,intern_nust,interne_adrid,"
    "intern_erledigt,bes_nextid,adr_ckred";
// These are the money columns of list 32. Each name must also stand in kInvoiceColumns, spelled
// the same way.
const char* const kInvoicePrices = "erg_nrgnetto,erg_nmwst,erg_nrgbrutto,erg_noffen,skontobetrag1,skontobetrag2";
// Shared by the hand-over lists -71 and -72. With the setting Fibu at 3, list -72 is expected to
// have one more column at the end, erg_cbelegnr.
const char* const kHandOver =
    "p1,p2,p3,p4,art,erg_crgnr,Lieferant,erg_ddatum,erg_dbdatum,erg_tgebucht,erg_düber,erg_cbukreis,bes_nextid,Kreditor,"
    "erg_nrgnetto,erg_nmwst,erg_nrgbrutto,erg_ckostst,erg_ckosttr,Aufwandskonto,Kostenart,gebucht,interne_adrid,intern_buchart";

TEST(PaymentCasesTest, EveryTypeOnEveryEngine) {
    auto none = [](ListRequest&) {};
    const QString fibuColumns = QString::fromUtf8(kHandOver) + QStringLiteral(",erg_cbelegnr");
    // This array owns the bytes that the -72 case takes through constData(), so it has to stay
    // alive until runCaseTable has returned.
    const QByteArray fibu = fibuColumns.toUtf8();
    // Several cases come in pairs that differ in one point. List 65 gets the filter for address 1
    // and must still show payment 2 of Beta, while -65 obeys the same filter and shows payment 1
    // alone. Box 4 cuts list 32 down to invoice 10, but leaves -71 with 10, 13 and 11, the same
    // ids as without the box. List -2032 covers two years, so invoice 12 of 2023 is in it although
    // -71 drops it.
    const std::vector<CaseRow> cases = {
        {"payments 65: the year alone, whatever the node", 65, "zahlungen", "zah_nid", filter("zah_nadrid = 1"),
         "p1,zah_ddatum,Kunde,zah_nbetrag,zah_nskonto,zah_nsonst,bemerkung,zah_ctext,zah_ckonto,interne_aufid,interne_adrid,"
         "intern_gebucht,Steuerart,Steuernummer",
         "", Period::Year, {2, 1},
         {{1, "p1", QStringLiteral("true")}, {2, "p1", QStringLiteral("false")}, {1, "Kunde", QStringLiteral("Alpha")},
          {1, "Steuerart", QStringLiteral("Inland")}, {2, "Steuerart", QString()}, {1, "Steuernummer", QStringLiteral("DE1")},
          {1, "bemerkung", QStringLiteral("Skonto")}, {1, "interne_aufid", QStringLiteral("50")}}},
        {"payments -65: the node's filter and the year", -65, "zahlungen", "zah_nid", filter("zah_nadrid = 1"), nullptr, "",
         Period::Year, {1}, {}},
        {"payments -165 of 2023", -165, "zahlungen", "zah_nid", [](ListRequest& r) { r.date = QDate(2023, 1, 1); }, nullptr, "",
         Period::Year, {3}, {}},
        {"bookings 1065: on incoming invoices, of the year", 1065, "buchungen", "buc_nid", none,
         "buc_ddatum,buc_cart,rechnung,lieferant,buc_nbetragnetto,buc_nbetragbrutto,buc_ctext,buc_ckauszug,buc_ckonto1,"
         "buc_ckonto2,interne_ergid,interne_adrid,intern_gebucht",
         "", Period::Year, {1},
         {{1, "rechnung", QStringLiteral("R-1")}, {1, "lieferant", QStringLiteral("Alpha")}, {1, "interne_ergid", QStringLiteral("10")}}},
        {"another booking list has no year", 0, "buchungen", "buc_nid", none, nullptr, "", Period::None, {2, 1}, {}},
        {"additional payments by date", 0, "zusatzzahl", "zuz_nid", none, "Monat,Betrag,Kommentar", "", Period::None, {2, 1},
         {{2, "Monat", QStringLiteral("Januar")}, {1, "Monat", QStringLiteral("März")}, {1, "Kommentar", QStringLiteral("Miete")}}},
        {"incoming invoices 32 with credit-note signs", 32, "eingangsrg", "erg_nid", none, kInvoiceColumns, kInvoicePrices,
         Period::None, {10, 12, 13, 11},
         {{10, "p3", QStringLiteral("2")}, {10, "p4", QStringLiteral("1")}, {12, "p3", QStringLiteral("3")},
          {10, "p5", QStringLiteral("true")}, {12, "p5", QStringLiteral("false")}, {10, "art", QStringLiteral("ER")},
          {11, "art", QStringLiteral("EG")}, {10, "erg_nrgnetto", QStringLiteral("100")}, {11, "erg_nrgnetto", QStringLiteral("-50")},
          {11, "erg_nmwst", QStringLiteral("-9.5")}, {11, "erg_nrgbrutto", QStringLiteral("-59.5")},
          {11, "skontobetrag1", QStringLiteral("-1")}, {10, "skontobetrag1", QStringLiteral("2")},
          {10, "Skonto1_fällig", QStringLiteral("2024-02-13")}, {12, "Skonto1_fällig", QString()},
          {10, "Kostenart", QStringLiteral("Material")}, {10, "Prüfer", QStringLiteral("Schulz")},
          {10, "bes_nextid", QStringLiteral("B-100")}, {10, "adr_ckred", QStringLiteral("K100")},
          {11, "intern_erledigt", QStringLiteral("true")}, {10, "intern_erledigt", QStringLiteral("false")}}},
        {"32 without the paid ones", 32, "eingangsrg", "erg_nid", [](ListRequest& r) { r.box[1] = true; }, nullptr, "", Period::None,
         {10, 12, 13}, {}},
        {"32 only the due ones", 32, "eingangsrg", "erg_nid", [](ListRequest& r) { r.box[4] = true; }, nullptr, "", Period::None,
         {10}, {}},
        {"a box 4 ticked by the rights does not filter the hand-over", -71, "eingangsrg", "erg_nid",
         [](ListRequest& r) { r.box[4] = true; }, nullptr, "", Period::Year, {10, 13, 11}, {}},
        {"credit notes 1032 without sign", 1032, "eingangsrg", "erg_nid", filter("erg_nart = 1"),
         "p1,p5,Gutschrift,Lieferant,erg_nskonto1,erg_nskt1,erg_nskonto2,erg_nskt2,erg_dnetto,erg_dbezahlt,Netto,erg_nmwst,Brutto,"
         "intern_nust",
         "Netto,erg_nmwst,Brutto", Period::None, {11},
         {{11, "Netto", QStringLiteral("50")}, {11, "Brutto", QStringLiteral("59.5")}, {11, "Gutschrift", QStringLiteral("G-1")}}},
        {"purchase volume -2032: one row per invoice before condensing", -2032, "eingangsrg", "erg_nid", none,
         "Lieferant,Jahr,anzahl,rang,tendenz,Umsatz,Fracht,Gesamt,interne_adrid", "Umsatz,Fracht,Gesamt", Period::Year,
         {10, 11, 12, 13},
         {{10, "Umsatz", QStringLiteral("90")}, {11, "Umsatz", QStringLiteral("-50")}, {11, "Gesamt", QStringLiteral("-50")},
          {10, "Fracht", QStringLiteral("10")}, {12, "Jahr", QStringLiteral("2023")}}},
        {"hand-over -71 of the year, without sign", -71, "eingangsrg", "erg_nid", none, kHandOver,
         "erg_nrgnetto,erg_nmwst,erg_nrgbrutto", Period::Year, {10, 13, 11},
         {{11, "erg_nrgnetto", QStringLiteral("50")}, {11, "intern_buchart", QStringLiteral("2")}, {10, "intern_buchart", QStringLiteral("1")},
          {10, "Aufwandskonto", QStringLiteral("3400")}, {10, "Kreditor", QStringLiteral("K100")}}},
        {"hand-over -72 with the voucher number of Fibu 3", -72, "eingangsrg", "erg_nid",
         [](ListRequest& r) { r.settings[QStringLiteral("Fibu")] = QStringLiteral("3"); }, fibu.constData(),
         "erg_nrgnetto,erg_nmwst,erg_nrgbrutto", Period::Year, {10, 13, 11}, {{10, "erg_cbelegnr", QStringLiteral("V1")}}},
    };
    runCaseTable(fill, cases);
}

// The supplier totals: one row per supplier and year with exact sums, credit notes negative,
// ranked against the year before; option box 1 keeps the selected year.
TEST(PaymentCasesTest, SupplierTotalsRankedPerYear) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        // Both passes read the same tenant, but each builds its own request and rows, because
        // postProcess changes the rows in place.
        for (bool onlyThisYear : {false, true}) {
            ListRequest r = request(*t.db, -2032, QStringLiteral("eingangsrg"), QStringLiteral("erg_nid"));
            // What a box means depends on the type: box 1 keeps the selected year here, while in
            // list 32 it leaves out the paid invoices.
            r.box[1] = onlyThisYear;
            navigator::lists::ResultSet rows = runList(r);
            // Four invoice rows go in and are condensed by supplier and year. For Alpha in 2024,
            // invoice 10 brings 100 net less 10 freight, which is 90, and credit note 11 brings
            // -50: turnover 40, freight 10, total 50. The option must be set to match box 1 of the
            // request.
            navigator::lists::postProcess(rows, {.typeCode = -2032, .year = 2024, .onlyCurrentYear = onlyThisYear});
            struct Expect {
                QString supplier;
                int year;
                int count;
                double turnover, freight, total;
                QString rank, trend;
                qint64 id;
            };
            // The rank is this year's place with last year's in brackets, and its leading spaces
            // belong to the expected text. Beta leads 2024 and has no row in 2023, hence 1 (0) and
            // a plus; Alpha was first in 2023 and is now second, hence 2 (1) and a minus. These
            // texts are the same in both passes, so the 2023 rows must still be there when the
            // ranks are worked out, even if they are dropped afterwards.
            std::vector<Expect> expected = {
                {QStringLiteral("Alpha"), 2024, 2, 40, 10, 50, QStringLiteral("   2 (1)"), QStringLiteral("-"), 11},
                {QStringLiteral("Alpha"), 2023, 1, 300, 0, 300, QString(), QString(), 12},
                {QStringLiteral("Beta"), 2024, 1, 200, 0, 200, QStringLiteral("   1 (0)"), QStringLiteral("+"), 13},
            };
            // Index 1 is Alpha's row of 2023, so this line depends on the order of the list above.
            if (onlyThisYear)
                expected.erase(expected.begin() + 1);
            // The loop below indexes the expected rows by the actual row number, so a wrong count
            // has to end the test here.
            ASSERT_EQ(rows.rowCount(), int(expected.size())) << onlyThisYear;
            for (int i = 0; i < rows.rowCount(); ++i) {
                const Expect& e = expected[std::size_t(i)];
                auto v = [&](const char* c) { return rows.value(i, rows.column(QString::fromUtf8(c))); };
                EXPECT_EQ(v("Lieferant").toString(), e.supplier);
                EXPECT_EQ(v("Jahr").toInt(), e.year);
                EXPECT_EQ(v("anzahl").toInt(), e.count);
                EXPECT_DOUBLE_EQ(v("Umsatz").toDouble(), e.turnover);
                EXPECT_DOUBLE_EQ(v("Fracht").toDouble(), e.freight);
                EXPECT_DOUBLE_EQ(v("Gesamt").toDouble(), e.total);
                // An empty rank means that rank and trend are not compared; this applies to
                // Alpha's row of 2023.
                if (!e.rank.isEmpty()) {
                    EXPECT_EQ(v("rang").toString(), e.rank);
                    EXPECT_EQ(v("tendenz").toString(), e.trend);
                }
                // For Alpha in 2024 this is 11, because the credit note of 1 March is later than
                // invoice 10 of 1 February.
                EXPECT_EQ(rows.id(i), e.id) << "the row stands for the latest invoice";
            }
        }
    }
}

}  // namespace
}  // namespace mivo::test
