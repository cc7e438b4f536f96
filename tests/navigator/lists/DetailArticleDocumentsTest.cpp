/*
 * Checks the two detail views of one article, its purchase orders and its sales documents, by
 * comparing captions, ids, quantities and values as text joined with '|'. SetUp() fills the tables
 * and sets the request's year; the tests then change the shared request case by case, call build()
 * and read the returned grid. The rows include another article, another year and another status,
 * so a missing filter shows up as an extra id or a larger sum. The request lives in the fixture,
 * so a value set for one case stays until a later line replaces it.
 */
#include "tests/navigator/lists/DetailSourceFixture.h"

using namespace mivo;

namespace {

// The article's purchase orders of a year and the sales documents holding it, on both engines.
class ArticleDocuments : public test::DetailCase {
protected:
    void SetUp() override {
        open({"bestell", "bestelldetails", "auftrag", "auftragdetail", "adresse", "kategorien", "katzuordnung"});
        // Abel has the higher id but the lower name, so the customer column proves a lookup by id.
        sql("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'Bauer'), (2, 'Abel')");
        //  id  status number  date
        order(1, 0, "BE-1", QDate(2024, 3, 1));
        order(2, 0, "BE-2", QDate(2024, 6, 1));
        order(3, 0, "BE-3", QDate(2023, 12, 31));  // another year
        order(4, 1, "AN-4", QDate(2024, 4, 1));    // no purchase order
        //        id  doc art qty price  text
        position(11, 1, 5, "3", "1.50", "Blech 2 mm\nzweite Zeile");
        // Shares order 1 with position 11. If the article filter were lost, BE-1 would be worth
        // 4.5 + 81 instead of 4.5.
        position(12, 1, 6, "9", "9.00", "anderer Artikel");
        // 2 × 2.25 gives 4.5, the same as 3 × 1.50 for BE-1, so the order of the two rows can be
        // told from the ids but not from the values.
        position(21, 2, 5, "2", "2.25", "Blech 3 mm");
        position(31, 3, 5, "1", "1.00", "Vorjahr");
        position(41, 4, 5, "1", "1.00", "Anfrage");
        // Sales documents of 2024 (booking date) and one of 2023.
        //   id kind number   customer booked            dated
        document(1, 13, "RE-1", 1, QDate(2024, 2, 1), QDate(2024, 2, 1));
        document(2, 51, "GU-2", 1, QDate(2024, 3, 1), QDate(2024, 3, 1));
        document(3, 11, "AU-3", 2, QDate(2024, 1, 5), QDate(2024, 1, 5));
        document(4, 13, "RE-4", 2, QDate(2023, 7, 1), QDate(2023, 7, 1));
        //        id doc master calc qty  price
        salesPosition(101, 1, 5, 0, "10", "2.50");
        salesPosition(102, 1, 0, 5, "1", "3.00");  // as calculation article
        // RE-1 adds up to 10 + 1 + 1 = 12 pieces and 25 + 3 + 1 = 29. Counting this position once
        // for each of its two article columns would give 13 and 30.
        salesPosition(103, 1, 5, 5, "1", "1.00");  // as both: once
        salesPosition(104, 1, 6, 6, "7", "9.00");  // another article
        salesPosition(201, 2, 5, 0, "2", "2.50");
        salesPosition(301, 3, 5, 0, "4", "2.00");
        salesPosition(401, 4, 5, 0, "1", "2.00");
        request.year = 2024;
    }
    void order(int id, int status, const char* nr, const QDate& date) {
        sql("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid, bes_dbdate) VALUES (?, ?, ?, 1, ?)", {id, status, u(nr), date});
    }
    // Dimensions, second quantity and delivery date are the same for every position, which is why
    // the purchase test expects them repeated in each row.
    void position(int id, int doc, int art, const char* qty, const char* price, const char* text) {
        sql("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_nartid, bdt_nmenge, bdt_npreis, bdt_mpos, bdt_mtext2, bdt_nmenge2, "
            "bdt_dldate2) VALUES (?, ?, ?, ?, ?, ?, '2 x 1000', 1, ?)",
            {id, doc, art, u(qty), u(price), u(text), QDate(2024, 3, 10)});
    }
    void document(int id, int kind, const char* nr, int customer, const QDate& booked, const QDate& dated) {
        sql("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_dbudat, auf_deing, auf_cbetreff) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, kind, u(nr), customer, booked, dated, u("Betreff %1").arg(id)});
    }
    // The master article goes to adt_nartid2 and the calculation article to adt_nartid; 0 means
    // that the position has none of that kind.
    void salesPosition(int id, int doc, int master, int calc, const char* qty, const char* price) {
        sql("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_nartid2, adt_nartid, adt_nmenge, adt_nvk) VALUES (?, ?, ?, ?, ?, ?)",
            {id, doc, master, calc, u(qty), u(price)});
    }
    // Creates a folder and makes it the request's current one. A filing links it to entry 1, which
    // is BE-1; without one the folder exists but holds nothing. The request keeps the folder after
    // the call, so callers reset folderId themselves.
    void folder(int id, bool withFiling) {
        sql("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ckey, kat_ctext) VALUES (?, 1002, ?, 'Ordner')", {id, u("K%1").arg(id)});
        if (withFiling)
            sql("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nzuord, akt_nstatus) VALUES (?, ?, 1, 1002)", {id, id});
        request.folderId = id;
        request.folderType = 1002;
    }
};

TEST_P(ArticleDocuments, PurchaseOrdersOfTheRowsYear) {
    struct Case {
        const char* name;
        int year;           // the row's statistics year; 0: none, the navigator's year counts
        bool prices;
        int folder;         // 0: none; positive: with a filing of BE-1; negative: a folder without filings
        const char* captions;
        const char* ids;
        const char* values;
    };
    const std::vector<Case> cases = {
        {"newest order first, only purchase orders of the year", 2024, true, 0,
         "Bestellnr|Bestelldatum|Bezeichnung|Abmessungen|Menge|Lieferdatum|Liefermenge|Wert", "2|1", "4.5|4.5"},
        {"the previous year", 2023, true, 0, "Bestellnr|Bestelldatum|Bezeichnung|Abmessungen|Menge|Lieferdatum|Liefermenge|Wert", "3", "1"},
        {"without the purchase-price right no value", 2024, false, 0,
         "Bestellnr|Bestelldatum|Bezeichnung|Abmessungen|Menge|Lieferdatum|Liefermenge", "2|1", "<none>"},
        {"a row without year: the navigator's", 0, true, 0, "Bestellnr|Bestelldatum|Bezeichnung|Abmessungen|Menge|Lieferdatum|Liefermenge|Wert",
         "2|1", "4.5|4.5"},
        {"the folder's filed orders only", 2024, true, 7, "Bestellnr|Bestelldatum|Bezeichnung|Abmessungen|Menge|Lieferdatum|Liefermenge|Wert",
         "1", "4.5"},
        {"a folder without filings restricts nothing", 2024, true, -8,
         "Bestellnr|Bestelldatum|Bezeichnung|Abmessungen|Menge|Lieferdatum|Liefermenge|Wert", "2|1", "4.5|4.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // folder() of an earlier case has left its id here, and a case without a folder must not
        // inherit it.
        request.folderId = 0;
        if (c.folder != 0)
            folder(std::abs(c.folder), c.folder > 0);
        request.purchasePrices = c.prices;
        // A year of 0 becomes a null cell, and the view then falls back to request.year, which
        // SetUp() set to 2024. The row's own year wins otherwise: 2023 finds BE-3 although the
        // request says 2024.
        listOf({u("interne_id"), u("jahr")}, {K::Integer, K::Integer}, {{5, c.year == 0 ? QVariant() : QVariant(c.year)}});
        const auto g = build(1002);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u(c.captions));
        EXPECT_EQ(hidden(*g), u("bes_nid"));
        EXPECT_EQ(cells(*g, "bes_nid"), u(c.ids));
        EXPECT_EQ(cells(*g, "Wert"), u(c.values));
        // Takes the folder rows out again so that the next case starts from the same tables.
        if (c.folder != 0) {
            sql("DELETE FROM katzuordnung");
            sql("DELETE FROM kategorien");
        }
    }
    listOf({u("interne_id"), u("jahr")}, {K::Integer, K::Integer}, {{5, 2024}});
    // The negative code yields the same columns as 1002. The request still names folder 8 from the
    // last case, which has no filings and so removes no order.
    const auto g = build(-1002);
    ASSERT_TRUE(g);
    EXPECT_EQ(cells(*g, "Bezeichnung"), u("Blech 3 mm|Blech 2 mm")) << "the first line of the position text";
    EXPECT_EQ(cells(*g, "Abmessungen"), u("2 x 1000|2 x 1000"));
    // Both rows carry the fixed date that position() writes, not the date of their order.
    EXPECT_EQ(cells(*g, "Lieferdatum"), u("2024-03-10|2024-03-10"));
}

TEST_P(ArticleDocuments, SalesDocumentsByPage) {
    struct Case {
        const char* name;
        int type;
        int page;
        bool prices;
        const char* captions;
        const char* ids;
        const char* quantities;
        const char* values;
    };
    // GU-2 holds 2 pieces at 2.50 and counts as -2 and -5. It comes first because it is dated a
    // month after RE-1. A page without documents still gives a shown grid with its own captions
    // and no rows.
    const std::vector<Case> cases = {
        {"invoices and credit notes, the credit note negated, each position once", 1062, 1, true,
         "Rechnung|Rechnungsdatum|Kunde|Betreff|Menge|Wert", "2|1", "-2|12", "-5|29"},
        {"no page counts as the first", -2062, 0, true, "Rechnung|Rechnungsdatum|Kunde|Betreff|Menge|Wert", "2|1", "-2|12", "-5|29"},
        {"orders", 2063, 3, true, "Auftrag|Auftragsdatum|Kunde|Betreff|Menge|Wert", "3", "4", "8"},
        {"delivery notes: none", 2062, 2, true, "Lieferschein|Lieferdatum|Kunde|Betreff|Menge|Wert", "", "", ""},
        {"without the sales-price right no value", 1062, 1, false, "Rechnung|Rechnungsdatum|Kunde|Betreff|Menge", "2|1", "-2|12", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request.page = c.page;
        request.salesPrices = c.prices;
        // The expected figures are those of article 5, handed to build() directly instead of
        // through a list row as in the purchase test.
        const auto g = build(c.type, 5);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u(c.captions));
        EXPECT_EQ(hidden(*g), u("auf_nid"));
        EXPECT_EQ(cells(*g, "auf_nid"), u(c.ids));
        EXPECT_EQ(cells(*g, "Menge"), u(c.quantities));
        EXPECT_EQ(cells(*g, "Wert"), u(c.values));
    }
    request.page = 1;
    // Moves the choice from the 2024 documents to RE-4 alone. The price right is still off from
    // the last case, so only id and customer are compared.
    request.year = 2023;
    const auto previous = build(1062, 5);
    ASSERT_TRUE(previous);
    EXPECT_EQ(cells(*previous, "auf_nid"), u("4")) << "the navigator's year chooses by booking date";
    EXPECT_EQ(cells(*previous, "Kunde"), u("Abel"));
}

// Runs both tests once per engine that test::engines() returns, each time with newly filled
// tables.
INSTANTIATE_TEST_SUITE_P(Engines, ArticleDocuments, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
