/*
 * Fills the tables with rows that should appear and near misses that should not, builds the detail
 * grid of a partner, payment, cost or stocktaking list, and compares captions, cells and footers
 * with fixed texts. The current list row is set through listOf or statisticsRow, the rights,
 * folder and switches through request and settings; build comes last and is given the type code.
 * Expected cells are one string with a bar between rows, so a wrong row order fails as well. Each
 * test runs once for every engine that test::engines() yields.
 */
#include "tests/navigator/lists/DetailSourceFixture.h"

using namespace mivo;

namespace {

// The partner statistics and document views on both engines.
class PartnerDetail : public test::DetailCase {
protected:
    void SetUp() override {
        open({"bestell", "bestelldetails", "eingangsrg", "auftrag", "auftragdetail", "artikel", "adresse", "umsatzsteuer", "materf",
              "invdetails", "lagerplatz", "kategorien", "katzuordnung"});
    }
    // The partner's number goes into both the id and the address column, so a test built on this
    // row cannot tell which of the two a block reads. Month 0 is what the whole-year tests pass.
    void statisticsRow(qint64 partner, int year, int month = 0) {
        listOf({u("interne_id"), u("interne_adrid"), u("jahr"), u("monat")}, {K::Integer, K::Integer, K::Integer, K::Integer},
               {{partner, partner, year, month}});
    }
    // One date fills both auf_dbudat and auf_deing, so no test here depends on which of them a
    // block filters by. `net` lands in auf_nwertv and `full` in auf_nwert; give them different
    // amounts when a test has to show which one was used. Kinds in use are 10 offer, 11 order, 13
    // invoice and 51 credit note.
    void document(int id, int kind, const char* nr, int customer, const QDate& date, const char* net, const char* full = "0", int rgtyp = 0) {
        sql("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_dbudat, auf_deing, auf_nwertv, auf_nwert, auf_nrgtyp) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, kind, u(nr), customer, date, date, u(net), u(full), rgtyp});
    }
};

TEST_P(PartnerDetail, SupplierPurchasesAndIncomingInvoices) {
    // For partner 1 in 2024 only BE-1 is left: BE-2 has no positions, BE-3 lies in 2023 and BE-4
    // belongs to partner 2.
    sql("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid, bes_dbdate) VALUES "
        "(1, 0, 'BE-1', 1, ?), (2, 0, 'BE-2', 1, ?), (3, 0, 'BE-3', 1, ?), (4, 0, 'BE-4', 2, ?)",
        {QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2023, 3, 1), QDate(2024, 3, 1)});
    // Two positions of BE-1; BE-2 has none.
    sql("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_nmenge, bdt_npreis) VALUES (11, 1, 3, '1.50'), (12, 1, 2, '2.25'), "
        "(31, 3, 1, '1.00'), (41, 4, 1, '1.00')");
    //   id  kind number supplier date  net   freight
    sql("INSERT INTO eingangsrg (erg_nid, erg_nart, erg_crgnr, erg_nadrid, erg_ddatum, erg_nrgnetto, erg_nfracht) VALUES "
        "(1, 0, 'R-1', 1, ?, 200, 20), (2, 1, 'G-2', 1, ?, 100, 10), (3, 0, 'R-3', 1, ?, 50, 0), (4, 2, 'X-4', 1, ?, 70, 0)",
        {QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2023, 1, 1), QDate(2024, 4, 1)});
    // Among the incoming invoices this row selects R-1 and G-2. R-3 fails on the year, and X-4 on
    // its kind 2, which is neither invoice (0) nor credit note (1).
    statisticsRow(1, 2024);
    {
        const auto g = build(1012);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u("Bestellnr|Bestelldatum|Wert"));
        EXPECT_EQ(cells(*g, "bes_nid"), u("1")) << "an order without positions does not appear";
        EXPECT_EQ(cells(*g, "Wert"), u("9")) << "3 x 1.50 + 2 x 2.25";
    }
    {
        const auto g = build(2032);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u("Nr|Datum|Wert|Fracht|Gesamt"));
        EXPECT_EQ(cells(*g, "Nr"), u("G-2|R-1")) << "newest first, only invoices and credit notes of the year";
        // The stored net amount includes the freight, so the value is the difference: 200 - 20 =
        // 180 for R-1. A credit note turns the sign of all three amounts, hence -(100 - 10) = -90
        // for G-2, and 180 - 90 gives the control sum of 90.
        EXPECT_EQ(cells(*g, "Wert"), u("-90|180"));
        EXPECT_EQ(cells(*g, "Fracht"), u("-10|20"));
        EXPECT_EQ(cells(*g, "Gesamt"), u("-100|200"));
        EXPECT_EQ(footer(*g, 1), u("Kontrollsumme 90,00")) << "the credit note lowers the control sum by 90";
    }
    // Without the right the grids still appear, but lose every amount column. The builds below use
    // negative type codes, which have to lead to the same blocks as the positive ones.
    request.purchasePrices = false;
    {
        const auto g = build(-2032);
        ASSERT_TRUE(g);
        EXPECT_EQ(shown(*g), u("Nr|Datum"));
        EXPECT_EQ(footer(*g, 1), u("<keep>")) << "no control sum without the right";
        const auto p = build(-1012);
        ASSERT_TRUE(p);
        EXPECT_EQ(shown(*p), u("Bestellnr|Bestelldatum"));
    }
}

// The partner's documents of the row's year, or of the navigator's year for a row without one,
// restricted to the list's folder where it holds filings.
TEST_P(PartnerDetail, SupplierDocumentsByYearAndFolder) {
    // Orders and invoices get the same ids and dates, 1 and 2 in 2024 and 3 in 2023, so one set of
    // expected ids serves both blocks: "2|1" means the row's 2024, newest first, and "3" the
    // navigator's 2023.
    sql("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid, bes_dbdate) VALUES (1, 0, 'BE-1', 1, ?), (2, 0, 'BE-2', 1, ?), "
        "(3, 0, 'BE-3', 1, ?)",
        {QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2023, 3, 1)});
    sql("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_nmenge, bdt_npreis) VALUES (11, 1, 1, 1), (21, 2, 1, 2), (31, 3, 1, 3)");
    sql("INSERT INTO eingangsrg (erg_nid, erg_nart, erg_crgnr, erg_nadrid, erg_ddatum, erg_nrgnetto, erg_nfracht) VALUES "
        "(1, 0, 'R-1', 1, ?, 10, 0), (2, 0, 'R-2', 1, ?, 20, 0), (3, 0, 'R-3', 1, ?, 30, 0)",
        {QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2023, 3, 1)});
    struct Case {
        const char* name;
        int type;
        int year;    // the row's; 0: none
        int folder;  // 0: none; positive: with a filing of document 1; negative: without filings
        const char* ids;
    };
    const std::vector<Case> cases = {
        {"purchase orders of the row's year", 1012, 2024, 0, "2|1"},
        {"purchase orders of the navigator's year", -1012, 0, 0, "3"},
        {"purchase orders filed in the folder", 1012, 2024, 7, "1"},
        {"a folder without filings restricts no purchase order", 1012, 2024, -8, "2|1"},
        {"incoming invoices of the row's year", 2032, 2024, 0, "2|1"},
        {"incoming invoices of the navigator's year", 2032, 0, 0, "3"},
        {"incoming invoices filed in the folder", -2032, 2024, 9, "1"},
    };
    // Must differ from the 2024 of the rows, otherwise the result would not tell which of the two
    // years was used.
    request.year = 2023;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request outlives the case, so without this reset a case without a folder would
        // inherit the folder of the one before.
        request.folderId = 0;
        if (c.folder != 0) {
            // Folders and filings are stored under the type code without its sign: the case -2032
            // files under 2032 and has to find its filing there.
            const int type = std::abs(c.type);
            sql("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ckey, kat_ctext) VALUES (?, ?, ?, 'Ordner')",
                {std::abs(c.folder), type, u("K%1").arg(c.folder)});
            // The literal 1 is the filed document. Folder 7 thus restricts the orders "2|1" to
            // "1", while folder -8 gets its category but no filing and restricts nothing.
            if (c.folder > 0)
                sql("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nzuord, akt_nstatus) VALUES (?, ?, 1, ?)", {c.folder, c.folder, type});
            request.folderId = std::abs(c.folder);
            request.folderType = type;
        }
        // A row without a year carries a null, not the number 0.
        listOf({u("interne_id"), u("interne_adrid"), u("jahr")}, {K::Integer, K::Integer, K::Integer},
               {{1, 1, c.year == 0 ? QVariant() : QVariant(c.year)}});
        const auto g = build(c.type);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(cells(*g, std::abs(c.type) == 1012 ? "bes_nid" : "erg_nid"), u(c.ids));
        // Both tables are emptied so that the next case meets no folder or filing but its own.
        sql("DELETE FROM katzuordnung");
        sql("DELETE FROM kategorien");
    }
}

TEST_P(PartnerDetail, CustomerTurnoverByTheSwitch) {
    document(1, 13, "RE-1", 1, QDate(2024, 2, 1), "100");
    document(2, 51, "GU-2", 1, QDate(2024, 2, 10), "30");
    // The full value of 119 differs from the net 100, so the cell shows which of the two was
    // taken.
    document(3, 13, "AB-3", 1, QDate(2024, 3, 1), "100", "119", 3);  // down payment
    document(4, 11, "AU-4", 1, QDate(2024, 2, 1), "500");            // an order: no turnover
    // February like RE-1, so in the case for month 2 the year alone keeps it out.
    document(5, 13, "RE-5", 1, QDate(2023, 2, 1), "10");
    struct Case {
        const char* name;
        int type;
        int month;
        // The value of the setting "umsatzabschlag". With "1" it changes two things at once: AB-3
        // falls from 119 to 100, and the credit note GU-2 disappears.
        const char* abschlag;
        const char* numbers;
        const char* values;
    };
    const std::vector<Case> cases = {
        {"invoices and credit notes; the down payment with its full value", 1013, 0, "0", "RE-1|GU-2|AB-3", "100|-30|119"},
        {"with the switch only invoices, each with its net value", -1013, 0, "1", "RE-1|AB-3", "100|100"},
        {"the row's month", 3013, 2, "0", "RE-1|GU-2", "100|-30"},
        {"a month without documents", -3013, 4, "0", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.insert(u("umsatzabschlag"), u(c.abschlag));
        statisticsRow(1, 2024, c.month);
        const auto g = build(c.type);
        // Holds for the month without documents too: the grid is shown with its three captions and
        // no rows.
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u("Rechnung|Datum|Wert"));
        EXPECT_EQ(cells(*g, "Rechnung"), u(c.numbers));
        EXPECT_EQ(cells(*g, "Wert"), u(c.values));
    }
}

TEST_P(PartnerDetail, FirstFifteenPositionsOfAnAddress) {
    sql("INSERT INTO artikel (art_nid, art_nnr, art_ckbez) VALUES (5, 'S-5', 'Schraube')");
    document(1, 11, "AU-1", 1, QDate(2024, 1, 1), "0");
    document(2, 11, "AU-2", 1, QDate(2024, 1, 1), "0");  // without positions
    // Its position 300 is due in 2020, before all the others, and would lead the dated rows if
    // offers counted.
    document(3, 10, "AN-3", 1, QDate(2024, 1, 1), "0");  // an offer
    // Delivery dates run against the numbers: position i is due 20 - i days after 1 June, so i =
    // 20 comes first and i = 7 falls on 14 June. The row of AU-2 plus the positions 20 down to 7
    // make exactly fifteen.
    for (int i = 1; i <= 20; ++i)
        sql("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nartid2, adt_nartid, adt_nmenge, adt_nvk, adt_dldate) VALUES (?, 1, 5, ?, ?, 2, ?)",
            {100 + i, i, i, QDate(2024, 6, 1).addDays(20 - i)});
    sql("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nartid2, adt_nartid, adt_nmenge, adt_dldate) VALUES (300, 3, 5, 1, 1, ?)",
        {QDate(2020, 1, 1)});
    listOf(1);
    {
        const auto g = build(1996);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u("Auftragsnummer|Artikelnummer|Artikel|Anzahl|Lieferdatum|Preis"));
        EXPECT_EQ(g->hiddenTail, 0);
        ASSERT_EQ(g->rows.rowCount(), 15);
        EXPECT_EQ(cells(*g, "Auftragsnummer").section(u'|', 0, 0), u("AU-2")) << "the order without positions, its number alone, first";
        EXPECT_EQ(cells(*g, "Anzahl").section(u'|', 1), u("20|19|18|17|16|15|14|13|12|11|10|9|8|7")) << "the earliest delivery dates";
    }
    // A position tying with the fifteenth on date and article is shown as well.
    sql("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nartid2, adt_nartid, adt_nmenge, adt_dldate) VALUES (400, 1, 5, 7, 99, ?)",
        {QDate(2024, 6, 14)});
    // Position 400 shares 14 June and article 7 with the last row shown before. A cut at exactly
    // fifteen would have to drop one of two equal rows, so the limit gives way and 16 rows come
    // out.
    const auto tie = build(-1996);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->rows.rowCount(), 16);
    request.salesPrices = false;
    const auto noPrice = build(1996);
    EXPECT_EQ(shown(*noPrice), u("Auftragsnummer|Artikelnummer|Artikel|Anzahl|Lieferdatum"));
}

TEST_P(PartnerDetail, InvoicesOfAPayment) {
    sql("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)");
    //   id kind number  payment vat  net   discount days  net days
    sql("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nzahid, auf_nust, auf_nwertv, auf_nsko, auf_nsktag, auf_nsko2, "
        "auf_nsktag2, auf_nnetto, auf_deing) VALUES "
        "(1, 13, 'RE-1', 9, 1, 100, 2, 10, 1, 20, 30, ?), (2, 51, 'GU-2', 9, 1, 50, 0, 0, 0, 0, 0, ?), "
        "(3, 13, 'RE-3', 0, 1, 10, 0, 0, 0, 0, 14, ?), (4, 13, 'RE-4', 9, 7, 10, 0, 0, 0, 0, 0, ?), (5, 11, 'AU-5', 9, 1, 10, 0, 0, 0, 0, 0, ?)",
        {QDate(2024, 3, 1), QDate(2024, 3, 2), QDate(2024, 3, 3), QDate(2024, 3, 4), QDate(2024, 3, 5)});
    // The row names payment 9 and, as the target, document 3. RE-3 has no payment of its own and
    // gets in only through the second column.
    listOf({u("interne_id"), u("interne_aufid")}, {K::Integer, K::Integer}, {{9, 3}});
    const auto g = build(65);
    ASSERT_TRUE(g && g->shown);
    EXPECT_EQ(shown(*g), u("Nr|Datum|Brutto|Skonto1|Skonto1 bis|Skonto2|Skonto2 bis|Fällig"));
    EXPECT_EQ(cells(*g, "Nr"), u("RE-1|GU-2|RE-3")) << "the settled documents and the target; no VAT row or no invoice: left out";
    // Gross is net plus 19 % VAT: 100 becomes 119 and 10 becomes 11.9. The credit note's 50
    // becomes 59.5 with a negative sign.
    EXPECT_EQ(cells(*g, "Brutto"), u("119|-59.5|11.9"));
    EXPECT_EQ(cells(*g, "Skonto1"), u("2.38|0|0")) << "119.00 at 2 %";
    // 1 % of the full 119. The first discount is not taken off before, which would give about
    // 1.17.
    EXPECT_EQ(cells(*g, "Skonto2"), u("1.19|0|0"));
    // The days are added to the document date, 1 March + 10 = 11 March. Zero days give the
    // document date itself, not an empty cell.
    EXPECT_EQ(cells(*g, "Skonto1_bis"), u("2024-03-11|2024-03-02|2024-03-03"));
    EXPECT_EQ(cells(*g, "Fällig"), u("2024-03-31|2024-03-02|2024-03-17"));
    request.salesPrices = false;
    // Gross and both discount amounts go, while the dates stay, as they reveal no price.
    const auto noPrice = build(65);
    EXPECT_EQ(shown(*noPrice), u("Nr|Datum|Skonto1 bis|Skonto2 bis|Fällig"));
}

TEST_P(PartnerDetail, CostLinesAndStocktakingLines) {
    sql("INSERT INTO artikel (art_nid, art_ckbez, art_nek) VALUES (5, 'Schraube', 0.40)");
    sql("INSERT INTO auftrag (auf_nid, auf_cfaufnr) VALUES (1, 'AU-1')");
    sql("INSERT INTO lagerplatz (lpl_nid, lpl_cbez) VALUES (1, 'Halle 2')");
    sql("INSERT INTO materf (maf_nid, maf_nergid, maf_nartid, maf_naufid, maf_nadrid, maf_cbez, maf_nmenge, maf_npreis, maf_nek, maf_h, maf_b) "
        "VALUES (1, 7, 5, 1, 3, '', 3, '1.25', '1.00', 10, 20), (2, 7, 0, 0, 3, 'Fracht', 1, '9.99', 0, 0, 0), (3, 8, 5, 1, 3, 'x', 1, 1, 1, 0, 0)");
    sql("INSERT INTO invdetails (ind_nid, ind_ninvid, ind_nlfd, ind_cnr, ind_nartid, ind_nplid, ind_nmenge, ind_npreis) VALUES "
        "(1, 4, 2, 'I-2', 5, 1, 0, 1), (2, 4, 1, 'I-1', 5, 1, 4, '0.35'), (3, 5, 1, 'I-9', 5, 1, 1, 1)");
    struct Case {
        const char* name;
        int type;
        bool prices;
        bool box1;
        bool emptyList;
        const char* captions;
        const char* hiddenTail;
        const char* ids;
        const char* totals;
    };
    const std::vector<Case> cases = {
        {"cost lines; the article's name where the line has none", 32, true, false, false,
         "Auftrag|Artikel|Länge|Breite|Menge|Lieferant|Notiz|Ek|Preis|Gesamt", "maf_nid|maf_nartid|maf_nadrid", "1|2", "3.75|9.99"},
        {"cost lines without the purchase-price right", 1032, false, false, false, "Auftrag|Artikel|Länge|Breite|Menge|Lieferant|Notiz",
         "maf_nid|maf_nartid|maf_nadrid", "1|2", "<none>"},
        {"stocktaking lines by running number", 7001, true, false, false,
         "Lfd|Inventar|Artikel|Länge|Breite|Stärke|Gewicht|Notiz|Lagerplatz|Menge|Ek|Preis|Gesamt", "ind_nid", "2|1", "1.4|0"},
        {"box 1: only counted lines", 7001, true, true, false,
         "Lfd|Inventar|Artikel|Länge|Breite|Stärke|Gewicht|Notiz|Lagerplatz|Menge|Ek|Preis|Gesamt", "ind_nid", "2", "1.4"},
        {"stocktaking lines without the right: the quantity, no prices", 7001, false, false, false,
         "Lfd|Inventar|Artikel|Länge|Breite|Stärke|Gewicht|Notiz|Lagerplatz|Menge", "ind_nid", "2|1", "<none>"},
        {"an empty stocktaking list: the headers without lines", 7001, true, false, true,
         "Lfd|Inventar|Artikel|Länge|Breite|Stärke|Gewicht|Notiz|Lagerplatz|Menge|Ek|Preis|Gesamt", "ind_nid", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request.purchasePrices = c.prices;
        request.box1 = c.box1;
        if (c.emptyList)
            listOf({u("interne_id")}, {K::Integer}, {});
        else
            listOf(c.type == 7001 ? 4 : 7);
        const auto g = build(c.type);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u(c.captions));
        EXPECT_EQ(hidden(*g), u(c.hiddenTail));
        EXPECT_EQ(g->rows.rowCount() == 0 ? QString() : cells(*g, c.type == 7001 ? "ind_nid" : "maf_nid"), u(c.ids));
        EXPECT_EQ(cells(*g, "Gesamt"), u(c.totals));
    }
    request.purchasePrices = true;
    request.box1 = false;
    // The last case left an empty list behind, so the record number is passed along here.
    const auto lines = build(32, 7);
    EXPECT_EQ(cells(*lines, "Artikel"), u("Schraube|Fracht"));
    EXPECT_EQ(cells(*lines, "Auftrag"), u("AU-1|"));
    // An empty list of another type gives no call at all.
    listOf({u("interne_id")}, {K::Integer}, {});
    EXPECT_FALSE(build(32));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerDetail, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
