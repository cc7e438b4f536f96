/*
 * Builds the detail pages of one address or one project over small seeded tables and checks their
 * captions, hidden column, row order, computed values, row height and footer. A test sets the page
 * and the price right in the shared request, lays a list row where the page needs one, then calls
 * build with a type code and, for a project, its id. Helpers such as shown and cells flatten the
 * returned grid into strings. The request keeps its values from one build to the next, so the
 * order of the assignments matters.
 */
#include "tests/navigator/lists/DetailSourceFixture.h"

#include "frame/core/AppContext.h"

using namespace mivo;

namespace {

// The address and project pages on both engines: a firm with two contacts, its documents,
// payments, tasks and notes, and a project with its offers, invoices and bookings.
class AddressPages : public test::DetailCase {
protected:
    // Rows that must be left out stand beside the expected ones, and several serve more than one
    // test. Document 11, for example, is an offer of address 1, an offer of project 50 and the
    // target of two bookings.
    void SetUp() override {
        open({"adresse", "auftrag", "person", "umsatzsteuer", "zahlungen", "aufgaben", "notizen", "istzeit", "histuser"});
        // adr_nadrid ties a contact to its firm: 2 and 3 hang under 1, while 4 is a second firm
        // without contacts.
        sql("INSERT INTO adresse (adr_nid, adr_nadrid, adr_cmatch, adr_canrede, adr_ctel1, adr_cmail) VALUES "
            "(1, 0, 'STAHL', 'Firma', '040 1', 'info@stahl.de'), (2, 1, 'Meier', 'Herr', '040 2', 'meier@stahl.de'), "
            "(3, 1, 'Kunz', 'Frau', '040 3', ''), (4, 0, 'ANDERE', 'Firma', '', '')");
        sql("INSERT INTO person (per_nid, per_cname, per_cnachname, per_cvorname) VALUES (7, 'mm', 'Muster', 'Max')");
        sql("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)");
        //  id kind number  address project vat  net  sender date
        document(10, 9, "AF-10", 1, 0, 1, "0", 0, QDate(2024, 1, 5));
        document(11, 10, "AN-11", 1, 50, 1, "250", 7, QDate(2024, 2, 1));
        document(12, 10, "AN-12", 1, 0, 1, "80", 99, QDate(2024, 2, 2));  // its sender is gone
        document(13, 11, "AU-13", 1, 0, 1, "900", 0, QDate(2024, 3, 1));
        document(14, 13, "RE-14", 1, 50, 1, "100", 0, QDate(2024, 4, 1));
        document(15, 13, "RE-15", 1, 0, 1, "10", 0, QDate(2024, 4, 2));
        document(16, 13, "RE-16", 1, 0, 5, "10", 0, QDate(2024, 4, 3));  // no VAT row
        document(17, 13, "RE-17", 4, 50, 1, "10", 0, QDate(2024, 4, 4));  // the project's customer is another
        document(50, 777, "PR-50", 4, 0, 1, "0", 0, QDate(2024, 1, 1));
        // Both payments belong to invoice 14, so its paid amount is 50 + 30 = 80; invoice 15 has
        // none and shows 0.
        sql("INSERT INTO zahlungen (zah_nid, zah_naufid, zah_nbetrag, zah_ddatum) VALUES (1, 14, 50, ?), (2, 14, 30, ?)",
            {QDate(2024, 4, 20), QDate(2024, 5, 2)});
        // Tasks 1 and 2 share day and subject and merge into one row. Task 3 belongs to contact 2
        // and starts with auf_nadrid2 at 0, so its link to the firm has to come from building the
        // page. Tasks 4 (type 950) and 5 (address 4) must not appear under address 1.
        sql("INSERT INTO aufgaben (auf_nid, auf_ntyp, auf_nadrid, auf_nadrid2, auf_ddate, auf_ctime, auf_cbetreff, auf_lerledigt) VALUES "
            "(1, 1, 1, 0, ?, '09:00', 'Besuch', ?), (2, 1, 1, 0, ?, '11:00', 'Besuch', ?), (3, 1, 2, 0, ?, '08:00', 'Anruf Meier', ?), "
            "(4, 950, 1, 0, ?, '08:00', 'Intern', ?), (5, 1, 4, 0, ?, '08:00', 'Fremd', ?)",
            {QDate(2024, 5, 2), false, QDate(2024, 5, 2), false, QDate(2024, 5, 3), false, QDate(2024, 5, 4), false, QDate(2024, 5, 4), false});
        // Note 2 belongs to the contact and carries the firm in not_nadrid2, so it shows under
        // address 1. Note 3 has a document in not_naufid and drops out of the firm's page; note 4
        // hangs on document 50 and shows on the project's page.
        sql("INSERT INTO notizen (not_nid, not_nadrid, not_nadrid2, not_naufid, not_datum, not_cuserkz, not_text) VALUES "
            "(1, 1, 0, 0, ?, 'MM', 'Firma angerufen'), (2, 2, 1, 0, ?, 'MM', 'Meier zurückrufen'), (3, 1, 0, 13, ?, 'MM', 'zum Auftrag'), "
            "(4, 0, 0, 50, ?, 'MM', 'Projekt gestartet')",
            {QDate(2024, 5, 1), QDate(2024, 5, 3), QDate(2024, 5, 4), QDate(2024, 1, 2)});
        // The bound pairs are begin and booking time. Booking 1 has the same time in both and
        // counts as still running; booking 2 ends at 9:30. Booking 3 lies a day earlier and
        // booking 4 has ist_nart 9, so neither may appear on the project's page.
        sql("INSERT INTO istzeit (ist_nid, ist_nperid, ist_naufid, ist_nart, ist_tbeginn, ist_ddatum) VALUES "
            "(1, 7, 50, 1, ?, ?), (2, 7, 11, 2, ?, ?), (3, 7, 11, 2, ?, ?), (4, 7, 50, 9, ?, ?)",
            {QDateTime(QDate(2024, 5, 15), QTime(7, 0)), QDateTime(QDate(2024, 5, 15), QTime(7, 0)),
             QDateTime(QDate(2024, 5, 15), QTime(8, 0)), QDateTime(QDate(2024, 5, 15), QTime(9, 30)),
             QDateTime(QDate(2024, 5, 14), QTime(8, 0)), QDateTime(QDate(2024, 5, 14), QTime(9, 0)),
             QDateTime(QDate(2024, 5, 15), QTime(8, 0)), QDateTime(QDate(2024, 5, 15), QTime(16, 0))});
    }
    // The fixed 14 in auf_nnetto is what the due date rests on: RE-15 of 2 April falls due on 16
    // April.
    void document(int id, int kind, const char* nr, int address, int project, int vat, const char* net, int sender, const QDate& date) {
        sql("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_nprojekt, auf_nust, auf_nwertv, auf_nsuser, auf_deing, "
            "auf_cbetreff, auf_nnetto, auf_nmahn, auf_cdoc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 14, 1, 'Beschreibung')",
            {id, kind, u(nr), address, project, vat, u(net), sender, date, u("Betreff %1").arg(id)});
    }
    // Replaces the list with a single row, whose numbers feed the footer. The private phone is a
    // null string, which is why sum2 is expected to be hidden.
    void addressRow(qint64 id, const char* phone, const char* mail, const char* firm) {
        listOf({u("interne_id"), u("telefon"), u("telefon_privat"), u("mobiltelefon"), u("email"), u("firma")},
               {K::Integer, K::Text, K::Text, K::Text, K::Text, K::Text}, {{id, u(phone), QString(), u("0171 5"), u(mail), u(firm)}});
    }
};

TEST_P(AddressPages, EveryPageOfAnAddress) {
    struct Case {
        const char* name;
        int page;
        bool prices;
        const char* captions;
        const char* hidden;
        const char* firstColumn;
    };
    const std::vector<Case> cases = {
        {"contacts", 1, true, "Anrede|Ansprechpartner|Position|Abteilung|Telefon|Telefon privat|Mobiltelefon|Fax|Email", "adr_nid", "Herr|Frau"},
        {"inquiries", 2, true, "Anfrage|Eingangsdatum|Betreff", "auf_nid", "AF-10"},
        {"offers, newest first, a sender that is gone blank", 3, true, "Angebot|Eingangsdatum|Betreff|Wert|Verschickt|Von", "auf_nid",
         "AN-12|AN-11"},
        {"offers without the sales-price right", 3, false, "Angebot|Eingangsdatum|Betreff|Verschickt|Von", "auf_nid", "AN-12|AN-11"},
        {"orders", 4, true, "Auftrag|Eingangsdatum|Betreff|Auftragswert", "auf_nid", "AU-13"},
        {"invoices with a VAT row", 5, true,
         "Rechnung|Rechnungsdatum|Betreff|Fällig|Nettosumme|Bruttosumme|Zahlbetrag|Zahldatum|Mahnstufe", "auf_nid", "RE-15|RE-14"},
        {"invoices without the sales-price right", 5, false, "Rechnung|Rechnungsdatum|Betreff|Fällig|Zahldatum|Mahnstufe", "auf_nid",
         "RE-15|RE-14"},
        {"activities: one row per day and subject, the contact's task under its firm", 6, true, "Nr|Datum|Uhrzeit|Text", "auf_lerledigt",
         "3|1"},
        {"notes of the firm and its contacts without document", 7, true, "Datum|User|Text|Anprechpartner", "nr",
         "2024-05-03|2024-05-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request.page = c.page;
        request.salesPrices = c.prices;
        addressRow(1, "040 1", "info@stahl.de", "Stahlhandel Nord");
        const auto g = build(1);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u(c.captions));
        EXPECT_EQ(hidden(*g), u(c.hidden));
        EXPECT_EQ(cells(*g, g->rows.names().first().toUtf8().constData()), u(c.firstColumn));
        EXPECT_EQ(g->rowHeight, c.page == 7 ? 100 : 17);
    }
    // The last case left salesPrices true, which the amount columns read below need. The phone is
    // empty from here on, but its column exists, and that is enough for the pages to show.
    request.page = 3;
    addressRow(1, "", "", "");
    EXPECT_EQ(cells(*build(1), "Von"), u("|mm"));
    request.page = 5;
    const auto invoices = build(1);
    EXPECT_EQ(cells(*invoices, "Zahlbetrag"), u("0|80")) << "two payments of 50.00 and 30.00";
    EXPECT_EQ(cells(*invoices, "Zahldatum"), u("|2024-05-02")) << "the later payment";
    // Net 10 and 100 plus 19 % give 11.9 and 119.
    EXPECT_EQ(cells(*invoices, "Bruttosumme"), u("11.9|119"));
    EXPECT_EQ(cells(*invoices, "Fällig"), u("2024-04-16|2024-04-15"));
    request.page = 6;
    const auto activities = build(1);
    EXPECT_EQ(cells(*activities, "Uhrzeit"), u("08:00|11:00")) << "the latest time of the merged tasks";
    EXPECT_EQ(cells(*activities, "Text"), u("Anruf Meier|Besuch"));
    request.page = 7;
    const auto notes = build(1);
    EXPECT_EQ(cells(*notes, "Anprechpartner"), u("Meier|")) << "a contact's note names the contact, the firm's none";
    // Counted from 0, column 2 is Text.
    EXPECT_EQ(notes->memoColumn, 2);
}

TEST_P(AddressPages, TheContactsTasksStayLinkedToTheFirm) {
    // The contact page is built first because building page 6 writes the link into the table; in
    // the other order the check for 0 would fail.
    request.page = 1;
    addressRow(1, "040 1", "info@stahl.de", "Stahlhandel Nord");
    ASSERT_TRUE(build(1));
    EXPECT_EQ(db->scalar(u("SELECT auf_nadrid2 FROM aufgaben WHERE auf_nid = 3")).toLongLong(), 0) << "only the activities page links";
    request.page = 6;
    ASSERT_TRUE(build(1));
    EXPECT_EQ(db->scalar(u("SELECT auf_nadrid2 FROM aufgaben WHERE auf_nid = 3")).toLongLong(), 1);
    EXPECT_EQ(db->scalar(u("SELECT auf_nadrid2 FROM aufgaben WHERE auf_nid = 5")).toLongLong(), 0) << "another firm's task stays";
    // The contact leaves the firm: the task written once stays under it.
    sql("UPDATE adresse SET adr_nadrid = 0 WHERE adr_nid = 2");
    // Contact 2 no longer points to the firm, so task 3 can be found here only through its stored
    // auf_nadrid2 of 1.
    const auto g = build(1);
    EXPECT_EQ(cells(*g, "Nr"), u("3|1"));
}

TEST_P(AddressPages, FooterShowsTheRowsNumbers) {
    struct Case {
        const char* name;
        const char* phone;
        const char* mail;
        const char* shownButtons;  // sum1 to sum5, "-" hidden
    };
    const std::vector<Case> cases = {
        {"phone, mobile, e-mail and firm", "040 1", "info@stahl.de", "040 1|-|0171 5|info@stahl.de|Stahlhandel Nord"},
        {"without e-mail no sum4", "040 1", "", "040 1|-|0171 5|-|Stahlhandel Nord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Address 4 has no phone or e-mail in the table, so the texts expected on the buttons can
        // come only from the list row.
        addressRow(4, c.phone, c.mail, "Stahlhandel Nord");
        const auto g = build(1);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(g->rows.rowCount(), 0) << "an address without contacts: an empty contact page";
        QStringList buttons;
        for (int i = 1; i <= 5; ++i)
            buttons << (footer(*g, i).isEmpty() ? u("-") : footer(*g, i));
        EXPECT_EQ(buttons.join(u'|'), u(c.shownButtons));
        // The pictures are expected even where the button is hidden: the second case has no e-mail
        // and still gets the one of sum4, at index 3.
        EXPECT_EQ(g->footerPictures[0], u("TELEFON.BMP"));
        EXPECT_EQ(g->footerPictures[3], u("POSTKLEIN.BMP"));
    }
    // A list without a phone column shows no address pages and leaves the footer.
    listOf(1);
    const auto none = build(1);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->shown);
    EXPECT_EQ(footer(*none, 5), u("<keep>"));
}

TEST_P(AddressPages, ProjectPages) {
    struct Case {
        const char* name;
        int page;
        const char* captions;
        const char* firstColumn;
        int rowHeight;
    };
    const std::vector<Case> cases = {
        {"the description", 1, "Projekt|Bezeichnung|Beschreibung", "PR-50", 200},
        {"offers carrying the project link", 2, "Angebot|Eingangsdatum|Wert|Verschickt|Von", "AN-11", 17},
        {"invoices carrying the link, not the customer's others", 3, "Rechnung|Rechnungsdatum|Summe", "RE-17|RE-14", 17},
        {"notes of the project", 4, "Datum|User|Text", "2024-01-02", 200},
        {"today's bookings on the project and its documents", 5, "Name|Vorname|Beginn|Ende", "Muster|Muster", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request.page = c.page;
        const auto g = build(777, 50);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), u(c.captions));
        EXPECT_EQ(g->hiddenTail, 1);
        EXPECT_EQ(cells(*g, g->rows.names().first().toUtf8().constData()), u(c.firstColumn));
        EXPECT_EQ(g->rowHeight, c.rowHeight);
        EXPECT_EQ(g->cellSelection, c.page == 1 || c.page == 4);
    }
    // The negative code has to lead to the same project page as 777.
    request.page = 5;
    const auto workers = build(-777, 50);
    // The running step has no end; the finished one ends at its booking time.
    const int end = workers->rows.column(u("Ende"));
    ASSERT_EQ(workers->rows.rowCount(), 2);
    EXPECT_TRUE(workers->rows.value(0, end).isNull());
    EXPECT_EQ(workers->rows.value(1, end).toDateTime(), QDateTime(QDate(2024, 5, 15), QTime(9, 30)));
    // Kept to the end because the request stays changed: without the price right the pages checked
    // above would lose their amount columns.
    request.salesPrices = false;
    request.page = 3;
    EXPECT_EQ(shown(*build(778, 50)), u("Rechnung|Rechnungsdatum"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AddressPages, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
