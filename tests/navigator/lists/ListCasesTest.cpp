/*
 * Runs the navigator's list builder against a small generated tenant and compares the rows and
 * columns it gives with fixed expectations. fill writes the data, request and its wrapper sales
 * describe a list as a ListRequest, and a test changes a few of its fields before passing it on.
 * Tests about rows go through runList and query an engine; tests about columns stop at buildList
 * and read resultNames from the built query. Expected ids are literals that follow from the order
 * in which fill hands out numbers, so a change there shifts them. The closing tests cover
 * cacheName, dateWindow and the nesting job list, which creates two tables of its own.
 */
#include "tests/navigator/lists/ListFixture.h"
#include "navigator/lists/ListError.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// A small generated tenant: customers, documents of every kind, positions (one without an
// extension row), a deleted order with its bin record, free-field captions.
void fill(ListTenant& t) {
    // The second argument is the text that a condition on adr_cmatch finds. Address 3 puts a
    // quote, a semicolon, dashes and both LIKE wildcards into it, while its third argument starts
    // with a digit for the letter filter.
    t.address(1, QStringLiteral("Alpha"), QStringLiteral("Alpha GmbH"));
    t.address(2, QStringLiteral("Ärger"), QStringLiteral("Ärger KG"));
    t.address(3, QStringLiteral("O'Brien; --%_"), QStringLiteral("1. Werk"));
    // The extra argument 1 makes this a contact: "main only" must leave it out and "contacts only"
    // must give nothing else.
    t.address(4, QStringLiteral("Kontakt"), QStringLiteral("Beta"), 1);
    t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cname", QStringLiteral("Meier")}});
    t.insert(QStringLiteral("umsatzsteuer"), {{"ums_nid", 1}, {"ums_nsatz", 19}});
    // Ids run on without gaps, three to a kind in the order of the list below: kind 9 gets 100 to
    // 102, kind 10 gets 103 to 105, kind 11 gets 106 to 108, and the last kind ends at 138. Insert
    // a new kind at the end, or the literal ids in the cases no longer fit.
    qint64 id = 100;
    for (int kind : {9, 10, 11, 14, 13, 51, 53, 114, 1414, 666, 1111, 777, 2011}) {
        // Within a kind, n picks the variation: n = 0 is a plain open document at address 1, n = 1
        // sets auf_lber at address 2, n = 2 sets auf_lohne at address 3. So 107 is the order with
        // auf_lber and 108 the one with auf_lohne.
        for (int n = 0; n < 3; ++n, ++id)
            t.document(id, kind, QStringLiteral("%1-%2").arg(kind).arg(n), 1 + n % 3, QDate(2024, 1 + n, 10),
                       {{"auf_nbearb", 7}, {"auf_nwert", 100.5 + n}, {"auf_nwertv", 80.25}, {"auf_nust", 1},
                        {"auf_lber", n == 1}, {"auf_lohne", n == 2}});
    }
    // Takes id 139 and leaves id at 140 for the deleted order further down.
    t.document(id++, 11, QStringLiteral("PROD"), 1, QDate(2024, 3, 1), {{"auf_lprod", true}});
    // 106 and 107 are the first two orders of kind 11; no other document gets positions, which
    // fixes the result of the position view.
    for (qint64 doc : {qint64(106), qint64(107)}) {
        t.insert(QStringLiteral("auftragzusatz"), {{"afz_nid", doc}, {"afz_naufid", doc}});
        t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", doc * 10}, {"adt_naufid", doc}, {"adt_npos", QStringLiteral("1R")}, {"adt_nmenge", 5}});
        t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", doc * 10 + 1}, {"adt_naufid", doc}, {"adt_npos", QStringLiteral("2")}, {"adt_nmenge", 3}});
        // The first position of each order gets this row and the second does not, so 1060 has an
        // extension and 1061 has none. A query that demanded the extension would lose 1061.
        t.insert(QStringLiteral("adtzusatz"), {{"adz_nid", doc * 10}, {"adz_nadtid", doc * 10}});
    }
    // The row under document id -1 holds captions, not data of a document. The three texts cover a
    // caption with blanks and brackets, one that starts with a digit, and one made of blanks.
    t.insert(QStringLiteral("auftragzusatz"), {{"afz_nid", 1}, {"afz_naufid", -1}, {"afz_cfeld1", QStringLiteral("Länge (mm)")},
                                               {"afz_cfeld2", QStringLiteral("2024")}, {"afz_cfeld3", QStringLiteral("   ")}});
    // Address captions work the same way under address id -1; the second one starts with a
    // bracket, which suppresses its column.
    t.insert(QStringLiteral("kdzusatz"), {{"kdz_nid", 1}, {"kdz_nadrid", -1}, {"kdz_feld1", QStringLiteral("1. Kontakt")},
                                          {"kdz_feld2", QStringLiteral("(Notiz)")}});
    // id is not advanced here, because the bin record below must point to the same number, 140.
    t.document(id, 11, QStringLiteral("WEG"), 1, QDate(2024, 3, 1), {{"row_deleted", true}});
    t.insert(QStringLiteral("papierkorb"), {{"pap_nid", 1}, {"pap_ctable", QStringLiteral("auftrag")}, {"pap_nloeid", id}, {"pap_nuser", 7}});
}

// Describes a list on auftrag whose base condition is the document status. Type and status are the
// same number except for 9013, which reads status 13; sales(db, 11) thus filters on auf_nstatus =
// 11.
ListRequest sales(db::Database& db, int type) {
    return request(db, type, QStringLiteral("auftrag"), QStringLiteral("auf_nid"), QStringLiteral("auf_nstatus = %1").arg(type == 9013 ? 13 : type));
}

// The cases of the table, each run on every engine; all engines give the same rows.
TEST(ListCasesTest, TheSameRowsOnEveryEngine) {
    struct Case {
        QString what;
        // A factory rather than a finished request, because a request is tied to a database and
        // each engine brings its own.
        std::function<ListRequest(db::Database&)> make;
        std::vector<qint64> ids;  // expected, sorted; empty = not checked
    };
    // Wraps a change to a default request into a factory. Type and change are captured by value,
    // since the returned function runs long after this call has ended.
    auto with = [](int type, std::function<void(ListRequest&)> change) {
        return [type, change](db::Database& db) {
            // These three types list addresses and so need another table and key; the rest go
            // through sales.
            ListRequest r = type == 1 || type == 1996 || type == 501 ? request(db, type, QStringLiteral("adresse"), QStringLiteral("adr_nid"))
                                                                     : sales(db, type);
            change(r);
            return r;
        };
    };
    auto none = [](ListRequest&) {};
    std::vector<Case> cases;
    // 13 kinds, two views and two price settings give 52 cases without expected ids. They must
    // build and run on each engine, and their rows are compared between engines.
    for (int type : {9, 10, 11, 14, 13, 51, 53, 114, 1414, 666, 1111, 777, 2011})
        for (int view : {1, 2})
            for (bool price : {true, false})
                cases.push_back({QStringLiteral("kind %1 view %2 price %3").arg(type).arg(view).arg(price),
                                 with(type, [view, price](ListRequest& r) { r.view2 = view; r.priceVisible = price; r.box[5] = true; }), {}});
    // Box 1 drops 107 for auf_lber and 108 for auf_lohne. Order 139, which has auf_lprod set, is
    // not expected either.
    cases.push_back({QStringLiteral("orders hide done"), with(11, [](ListRequest& r) { r.box[1] = true; }), {106}});
    // The setting brings back 108, whose mark is auf_lohne, while 107 stays hidden.
    cases.push_back({QStringLiteral("orders hide done with Auftrag_oB"),
                     with(11, [](ListRequest& r) { r.box[1] = true; r.settings[QStringLiteral("Auftrag_oB")] = QStringLiteral("1"); }), {106, 108}});
    // The same setting has no such effect on offers: 105 also has auf_lohne and still stays out.
    cases.push_back({QStringLiteral("offers hide done with Auftrag_oB"),
                     with(10, [](ListRequest& r) { r.box[1] = true; r.settings[QStringLiteral("Auftrag_oB")] = QStringLiteral("1"); }), {103}});
    // The ids are those of the orders, so an order appears once for each of its positions. If
    // positions without an adtzusatz row were lost, the result would be 106, 107.
    cases.push_back({QStringLiteral("order positions include one without extension"), with(11, [](ListRequest& r) { r.view2 = 2; }),
                     {106, 106, 107, 107}});
    // For type 13, box 5 adds the documents of kind 51 (115 to 117) to the invoices 112 to 114. A
    // box number has no fixed meaning: in the other sales lists box 5 stands for free fields.
    cases.push_back({QStringLiteral("invoices with credit notes"), with(13, [](ListRequest& r) { r.box[5] = true; }), {112, 113, 114, 115, 116, 117}});
    // The deleted order 140 shows up here alone; the normal order cases above do not list it.
    cases.push_back({QStringLiteral("recycle bin"), with(11, [](ListRequest& r) { r.deletedView = true; }), {140}});
    // Address 2 has a document in every kind, so 107 alone proves that the status condition from
    // sales still applies.
    cases.push_back({QStringLiteral("node condition and registry filter"),
                     with(11, [](ListRequest& r) { r.nodeCondition = QStringLiteral("auf_nadrid = 2"); }), {107}});
    // Setting registryFilter replaces the status condition from sales, which is why offer 104 can
    // appear. Without grouping, "status 11 OR status 10 AND address 2" would also admit orders of
    // other addresses, such as 106.
    cases.push_back({QStringLiteral("a registry filter with OR stays one predicate beside the node condition"),
                     with(11, [](ListRequest& r) {
                         r.registryFilter = QStringLiteral("auf_nstatus = 11 .OR. auf_nstatus = 10");
                         r.nodeCondition = QStringLiteral("auf_nadrid = 2");
                     }),
                     {104, 107}});
    cases.push_back({QStringLiteral("addresses"), with(1, none), {1, 2, 3, 4}});
    // In the address list box 1 means main addresses and box 4 free fields; the free fields add
    // columns and must not change which rows come.
    cases.push_back({QStringLiteral("addresses with free fields, main only"), with(1, [](ListRequest& r) { r.box[4] = true; r.box[1] = true; }), {1, 2, 3}});
    // Address 1 starts with a plain A and must not appear, so the umlaut counts as a letter of its
    // own on each engine.
    cases.push_back({QStringLiteral("letter Ä"), with(1, [](ListRequest& r) { r.selectChar = QStringLiteral("Ä"); }), {2}});
    // Digits share one group: asking for "2" finds address 3, whose text starts with "1".
    cases.push_back({QStringLiteral("letters 123"), with(1, [](ListRequest& r) { r.selectChar = QStringLiteral("2"); }), {3}});
    cases.push_back({QStringLiteral("contacts only"), with(1, [](ListRequest& r) { r.box[2] = true; }), {4}});
    cases.push_back({QStringLiteral("personnel addresses"), with(501, none), {1, 2, 3, 4}});
    cases.push_back({QStringLiteral("motor overview"), with(1996, none), {}});

    // Holds the rows of the first engine for each case, as the reference for the engines after it.
    std::vector<QStringList> first(cases.size());
    bool haveFirst = false;
    for (db::Engine engine : engines()) {
        // One tenant is filled per engine and serves all its cases, so the ids are the same on
        // each engine.
        ListTenant t(engine);
        fill(t);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(engineName(engine) + ": " + cases[i].what.toStdString());
            const navigator::lists::ResultSet rows = runList(cases[i].make(*t.db));
            // Since empty ids switch this check off, a case that expects no rows cannot be
            // expressed in the table.
            if (!cases[i].ids.empty()) {
                std::vector<qint64> ids = idsOf(rows);
                // Sorting takes row order out of this check but keeps duplicates, which the
                // position case relies on.
                std::sort(ids.begin(), ids.end());
                EXPECT_EQ(ids, cases[i].ids);
            }
            // Compared from the second engine on; a run with a single engine checks nothing beyond
            // the expected ids.
            if (haveFirst)
                EXPECT_EQ(rows.canonicalRows(), first[i]);
            else
                first[i] = rows.canonicalRows();
        }
        // Set after the whole table, so that the first engine fills every slot of first before any
        // comparison.
        haveFirst = true;
    }
}

// Returns the column names in order without running the query. freeFields sets box 5, which has
// that meaning for offers but adds credit notes for type 13.
QStringList columnsOf(db::Database& db, int type, int view, bool price, bool freeFields = false) {
    ListRequest r = sales(db, type);
    r.view2 = view;
    r.priceVisible = price;
    r.box[5] = freeFields;
    return navigator::lists::buildList(r, {}).query->resultNames();
}

TEST(ListCasesTest, GoldenColumnsPerKindAndPriceVisibility) {
    ListTenant t(db::Engine::SQLite);
    fill(t);
    // The placeholder %1 before Erfasser takes the price-dependent columns with a trailing comma,
    // or nothing when prices are hidden, so one text serves both expectations.
    const QString common = QStringLiteral("auswahl,interne_lnummer,f,p5,Nr,Kunde,auf_cbetreff,auf_ckonr,Datum,Bearbeiter,Bearbeiter2,%1Erfasser,"
                                          "Bauvorhaben,intern_erledigt,interne_aufid,interne_adrid,intern_nuser,interne_adrid2,intern_color,"
                                          "vorgang,auf_cansprech,auf_cansprech2,interne_id");
    // The site column takes the field's caption; the fixture's schema gives it.
    QString site = schema::Registry::instance().caption(QStringLiteral("auftrag"), QStringLiteral("auf_cbv"));
    if (site.isEmpty())
        site = QStringLiteral("Bauvorhaben");
    // Takes the text by value because replace changes it in place. The caption goes in before the
    // split, so it must not contain a comma itself.
    auto golden = [&](QString text) { return text.replace(QStringLiteral("Bauvorhaben"), site).split(u','); };
    EXPECT_EQ(columnsOf(*t.db, 3011, 1, true), golden(common.arg(QStringLiteral("auf_nwertv,DB_in_Prozent,Deckungsbeitrag,"))));
    EXPECT_EQ(columnsOf(*t.db, 3011, 1, false), golden(common.arg(QString())));
    EXPECT_EQ(columnsOf(*t.db, 53, 1, true),
              golden(QStringLiteral("auswahl,interne_lnummer,Nr,Kunde,auf_cbetreff,auf_ckonr,auf_nwertv,Datum,zuletzt_ausgeführt,"
                                    "nächste_ausführung,Bearbeiter,intern_erledigt,interne_aufid,interne_adrid,auf_dldate,intern_nuser,"
                                    "interne_adrid2,adr_cland,Bundesland,interne_id")));
    // Invoices are checked by membership instead of by the full list; the order of their columns
    // is covered by the next test.
    const QStringList invoices = columnsOf(*t.db, 13, 1, true);
    for (const char* c : {"rechnungssumme", "Rechnungssumme_brutto", "auf_nwertv", "auf_nrestwert", "Rechnungsart"})
        EXPECT_TRUE(invoices.contains(QString::fromUtf8(c))) << c;
    const QStringList hidden = columnsOf(*t.db, 13, 1, false);
    for (const char* c : {"rechnungssumme", "Rechnungssumme_brutto", "auf_nwertv", "auf_nrestwert"})
        EXPECT_FALSE(hidden.contains(QString::fromUtf8(c))) << c;
    // Together with the loops above, the difference of 4 shows that hiding prices removes these
    // four columns and does not cost the list others.
    EXPECT_EQ(invoices.size() - hidden.size(), 4);
    // The position view has a price column of its own, preis, which must follow the same switch.
    const QStringList positions = columnsOf(*t.db, 11, 2, true);
    EXPECT_TRUE(positions.contains(QStringLiteral("preis")));
    EXPECT_FALSE(columnsOf(*t.db, 11, 2, false).contains(QStringLiteral("preis")));
    // Free fields: "Länge (mm)" becomes Länge__mm_, "2024" 2024_, blanks give none.
    const QStringList offers = columnsOf(*t.db, 10, 1, true, true);
    // Blank and brackets turn into one underscore each while the umlaut stays.
    EXPECT_TRUE(offers.contains(QStringLiteral("Länge__mm_")));
    // A caption that starts with a digit gets an underscore at its end.
    EXPECT_TRUE(offers.contains(QStringLiteral("2024_")));
    // The blank third caption must not bring its column back under the raw field name.
    EXPECT_EQ(offers.filter(QStringLiteral("afz_cfeld")).size(), 0);
}

// Every sales view with its columns in order; "options" sets the firm, the post-costing right
// and the settings that add columns (printed, partly done, new value captions, own value).
TEST(ListCasesTest, EveryViewKeepsItsColumnsInOrder) {
    // fill is not called: the queries are built for their column names and not run.
    ListTenant t(db::Engine::SQLite);
    struct Case {
        int type;
        int view;
        // Switches the firm, the right and all four settings on together, so a failing row does
        // not tell which of them a column depends on.
        bool options;
        // Comma-separated and in order. The literals contain price columns such as preis, so they
        // count on request leaving priceVisible on.
        const char* columns;
    };
    // The two rows for type 11, view 1 show what options change: p9, p10, p17, nachkalk_prozent,
    // nachkalk and afz_dber are added, and the three value columns are renamed, for example
    // auf_nwertv to Nettowert.
    const Case cases[] = {
        {9, 1, false,
         "auswahl,interne_lnummer,f,p5,p1,p2,Abgabe,auf_nprio,Nr,Kunde,auf_cbetreff,auf_ckonr,auf_nwertv,"
         "Datum,auf_dldate,auf_ckostenstelle,adr_cland,Bearbeiter,Bearbeiter2,bemerkung,intern_mbem,"
         "aau_ctext,auf_cliefer,Bauvorhaben,intern_erledigt,interne_aufid,interne_adrid,intern_nuser,"
         "interne_adrid2,intern_color,vorgang,interne_id"},
        {10, 1, false,
         "auswahl,interne_lnummer,f,p5,p8,p1,p2,p4,p6,Nr,Abgabefrist,Revision,Kunde,auf_cbetreff,"
         "auf_ckostenstelle,auf_ckonr,auf_nwertv,Datum,auf_dsdatum,auf_dldate,auf_dadatum2,Bearbeiter,"
         "Bearbeiter2,Bundesland,afz_nna,Erfasser,bemerkung,auf_cliefer,Bauvorhaben,aau_ctext,"
         "intern_erledigt,interne_aufid,interne_adrid,intern_nuser,interne_adrid2,intern_color,vorgang,"
         "interne_id"},
        {11, 1, false,
         "auswahl,interne_lnummer,f,p5,p1,p2,p3,p4,p6,p8,p11,p12,p13,p14,p15,p16,p19,auf_csparte,Nr,RevNr,"
         "Kunde,auf_cbetreff,auf_ckonr,auf_nwertv,auf_nvwert,auf_nrestwert,auf_nherst,auf_ngrad,Datum,"
         "auf_dldate,auf_cliefer,p7,Abruf,Bestelltermin,gesamtzeit,Istzeit,auf_ckostenstelle,adr_cland,"
         "Bundesland,afz_nna,Bearbeiter,Bearbeiter2,auf_lfix,Messtermin,Fertigungsbeginn,Versandtermin,"
         "adr_cdeb,bemerkung,aau_ctext,Bauvorhaben,intern_erledigt,interne_aufid,interne_adrid,"
         "intern_nuser,intern_abruf,intern_lfix,intern_lprod,Lieferadresse,Erfasser,interne_adrid2,"
         "intern_mbem,intern_best,auf_lf2,auf_lf3,intern_gebrannt,intern_schablone,intern_color,"
         "intern_mans,auf_cansprech,auf_cansprech2,vorgang,interne_id"},
        {11, 1, true,
         "auswahl,interne_lnummer,f,p5,p1,p2,p3,p4,p6,p8,p9,p10,p11,p12,p13,p14,p15,p16,p17,p19,"
         "nachkalk_prozent,nachkalk,auf_csparte,Nr,RevNr,Kunde,auf_cbetreff,auf_ckonr,Nettowert,"
         "Vorl_Nettowert,Nettorestwert,auf_nherst,auf_ngrad,Datum,auf_dldate,auf_cliefer,p7,Abruf,"
         "Bestelltermin,gesamtzeit,Istzeit,auf_ckostenstelle,adr_cland,Bundesland,afz_nna,Bearbeiter,"
         "Bearbeiter2,auf_lfix,Messtermin,Fertigungsbeginn,Versandtermin,adr_cdeb,bemerkung,aau_ctext,"
         "Bauvorhaben,afz_dber,intern_erledigt,interne_aufid,interne_adrid,intern_nuser,intern_abruf,"
         "intern_lfix,intern_lprod,Lieferadresse,Erfasser,interne_adrid2,intern_mbem,intern_best,auf_lf2,"
         "auf_lf3,intern_gebrannt,intern_schablone,intern_color,intern_mans,auf_cansprech,auf_cansprech2,"
         "vorgang,interne_id"},
        {11, 2, false,
         "auswahl,interne_lnummer,f,p5,p4,p6,p10,p11,p12,aau_ctext,auf_csparte,Nr,RevNr,auf_ckostenstelle,"
         "auf_dldate,Kunde,posnr,adt_nmenge,position,adt_czgnr,adt_ckonr,adt_cmaterial,adt_cbeschichtung,"
         "adt_cser,preis,Datum,Liefertermin,p7,Abruf,Bestelltermin,Bearbeiter,Bearbeiter2,auf_lfix,"
         "Fertigungsbeginn,Versandtermin,Bauvorhaben,intern_erledigt,interne_aufid,interne_adrid,"
         "intern_nuser,intern_abruf,intern_lfix,intern_lprod,interne_adrid2,intern_mbem,intern_best,"
         "auf_lf2,auf_lf3,intern_gebrannt,intern_lstorno,intern_schablone,intern_color,vorgang,interne_id"},
        {2011, 1, false,
         "auswahl,interne_lnummer,f,p11,p12,p5,Nr,Kunde,auf_cbetreff,auf_ckonr,Datum,Bearbeiter,"
         "Bearbeiter2,auf_nwertv,DB_in_Prozent,Deckungsbeitrag,Erfasser,Bauvorhaben,intern_erledigt,"
         "interne_aufid,Abruf,intern_abruf,interne_adrid,intern_nuser,interne_adrid2,intern_color,"
         "intern_lprod,interne_id"},
        {2011, 2, false,
         "auswahl,interne_lnummer,f,p11,p12,auf_csparte,Nr,RevNr,auf_ckostenstelle,auf_dldate,Kunde,posnr,"
         "adt_nmenge,adt_cartnr,position,adt_czgnr,adt_ckonr,adt_cmaterial,adt_cbeschichtung,adt_cser,"
         "Datum,Liefertermin,p7,Abruf,Bestelltermin,Bearbeiter,Bearbeiter2,Fertigungsbeginn,"
         "intern_erledigt,interne_aufid,interne_adrid,intern_nuser,intern_abruf,intern_lfix,intern_lprod,"
         "interne_adrid2,intern_mbem,intern_best,intern_gebrannt,intern_lstorno,intern_schablone,"
         "intern_color,interne_id"},
        {666, 1, false,
         "auswahl,interne_lnummer,p5,p4,p6,Nr,Kunde,auf_cbetreff,auf_ckonr,Datum,auf_dldate,Bearbeiter,"
         "bemerkung,intern_erledigt,interne_aufid,interne_adrid,intern_nuser,intern_abruf,intern_lfix,"
         "interne_adrid2,interne_id"},
        {1111, 1, false,
         "auswahl,interne_lnummer,f,p5,Nr,Kunde,auf_cansprech,plz,ort,land,auf_dldate,auf_cbetreff,"
         "auf_ckonr,auf_nwertv,auf_nrestwert,Datum,Bearbeiter,Bearbeiter2,Erfasser,bemerkung,Bauvorhaben,"
         "intern_erledigt,interne_aufid,interne_adrid,intern_nuser,intern_lfix,interne_adrid2,"
         "intern_color,interne_id"},
        {14, 1, false,
         "auswahl,interne_lnummer,f,p5,p1,p2,Nr,Kunde,auf_cbetreff,auf_ckonr,auf_nwertv,auf_nrestwert,"
         "Datum,auf_cprojnr,Bearbeiter,Bearbeiter2,Lieferadresse,Erfasser,auf_ckostenstelle,bemerkung,"
         "Bauvorhaben,intern_erledigt,interne_aufid,interne_adrid,intern_nuser,intern_lfix,interne_adrid2,"
         "intern_mbem,adr_lintern,intern_color,adr_cland,Bundesland,adr_ckdkund,vorgang,auf_dldate,"
         "interne_id"},
        {1414, 1, false,
         "auswahl,interne_lnummer,f,Nr,Kunde,auf_cbetreff,auf_ckonr,Datum,auf_cprojnr,Bearbeiter,"
         "Bearbeiter2,Erfasser,bemerkung,interne_aufid,interne_adrid,intern_nuser,intern_lfix,"
         "interne_adrid2,intern_color,adr_cland,interne_id"},
        {114, 1, false,
         "auswahl,interne_lnummer,f,Nr,Kunde,auf_cbetreff,auf_ckonr,Datum,auf_dldate,auf_nwertv,"
         "auf_nrestwert,Bearbeiter,Erfasser,Bauvorhaben,intern_erledigt,interne_aufid,interne_adrid,"
         "intern_nuser,intern_lfix,interne_adrid2,intern_color,intern_lprod,interne_id"},
        {13, 1, true,
         "auswahl,interne_lnummer,f,p5,p3,P2,p1,Sparte,Nr,Kunde,auf_cbetreff,auf_ckonr,Nettowert,"
         "Bruttowert,Nettorestwert,Datum,auf_ckostenstelle,auf_dbudat,Bearbeiter,Bearbeiter2,auf_cprojnr,"
         "Rechnungsart,adr_cdeb,adr_crgmail,adr_crgmail2,bemerkung,Bauvorhaben,intern_erledigt,adr_cland,"
         "Bundesland,afz_neigenwert,interne_aufid,interne_adrid,intern_nuser,interne_adrid2,intern_color,"
         "Erfasser,vorgang,auf_cansprech,auf_cansprech2,interne_id"},
        {777, 1, false,
         "auswahl,interne_lnummer,Nr,Kunde,auf_cbetreff,Angebotsabgabe,Auftragserteilung,"
         "Produktionsbeginn,Fertigstellung,auf_dldate,Projektleiter,Werker,Erfasser,letzter_bearbeiter,"
         "intern_erledigt,interne_aufid,interne_adrid,intern_nuser,interne_id"},
        {-9011, 1, false,
         "auswahl,interne_lnummer,P1,P2,kunde,Nr,Pos,Produkt,Bestellmenge,Reklamiert,interne_adtid,"
         "interne_aufid,interne_id"},
    };
    // The literals say Bauvorhaben, but the real name comes from the schema; without a caption
    // there the literal stands.
    QString site = schema::Registry::instance().caption(QStringLiteral("auftrag"), QStringLiteral("auf_cbv"));
    if (site.isEmpty())
        site = QStringLiteral("Bauvorhaben");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ListRequest r = sales(*t.db, c.type);
        r.view2 = c.view;
        if (c.options) {
            r.firm = QStringLiteral("Toblin GmbH");
            r.postCostingRight = true;
            // The keys are decoded as UTF-8 because one has an umlaut; read as Latin-1 it would
            // become a different key.
            for (const char* k : {"fertigaufdruckt", "Teilfertige Arbeiten nach erledigt", "Neue Bezeichnungen für Wert", "eigenwert_display"})
                r.settings.insert(QString::fromUtf8(k), QStringLiteral("1"));
        }
        // Compares whole lists, so a missing, added or moved column fails as well as a renamed
        // one.
        EXPECT_EQ(navigator::lists::buildList(r, {}).query->resultNames(),
                  QString::fromUtf8(c.columns).replace(QStringLiteral("Bauvorhaben"), site).split(u','));
    }
}

TEST(ListCasesTest, AddressFreeFieldsFollowTheCaptionRules) {
    ListTenant t(db::Engine::SQLite);
    fill(t);
    ListRequest r = request(*t.db, 1, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    r.box[4] = true;
    const QStringList names = navigator::lists::buildList(r, {}).query->resultNames();
    // From "1. Kontakt": dot and blank become two underscores, and the leading digit adds the one
    // at the end.
    EXPECT_TRUE(names.contains(QStringLiteral("1__Kontakt_")));
    // A free field that is shown brings a companion column with the same number.
    EXPECT_TRUE(names.contains(QStringLiteral("intern_ldiff1")));
    EXPECT_FALSE(names.contains(QStringLiteral("intern_ldiff2"))) << "a caption starting with a bracket gives no column";
}

// Values stay data: quotes, %, _, ;, -- and SQL words in a condition change no structure.
TEST(ListCasesTest, ValuesNeverChangeTheQuery) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        ListRequest r = request(*t.db, 1, QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        // The condition language takes a double-quoted string, so the single quote inside is an
        // ordinary character of the value.
        r.nodeCondition = QStringLiteral("adr_cmatch == \"O'Brien; --%_\"");
        const navigator::lists::BuiltList built = navigator::lists::buildList(r, {});
        const navigator::lists::Sql sql = built.query->render();
        // The value must be absent from the SQL text, while the next check shows that it still
        // reaches the engine and finds address 3.
        EXPECT_FALSE(sql.text.contains(QStringLiteral("O'Brien")));
        EXPECT_EQ(idsOf(runList(r)), (std::vector<qint64>{3}));
        // Read as SQL, OR 1=1 would return all four addresses; as a plain value it matches none.
        r.nodeCondition = QStringLiteral("adr_cmatch == \"x' OR 1=1; DROP TABLE adresse; --\"");
        EXPECT_TRUE(idsOf(runList(r)).empty());
        r.extfilter = QStringLiteral("adr_cfirma = \"%\"");
        // The previous condition matches nothing, so leaving it in place would make the next check
        // pass whatever extfilter does. With it gone, a wildcard reading of % would return
        // addresses.
        r.nodeCondition.reset();
        EXPECT_TRUE(idsOf(runList(r)).empty()) << "% is a character, not a wildcard";
    }
}

TEST(ListCasesTest, BadConditionsGiveNoListAndNameTheirSource) {
    ListTenant t(db::Engine::SQLite);
    struct Case {
        const char* what;
        std::function<void(ListRequest&)> change;
        const char* named;
    };
    // Covers the three places a condition can come from, with syntax errors and with unknown
    // fields. named is the text by which the message must identify the source.
    const std::vector<Case> cases = {
        {"registry filter that does not parse", [](ListRequest& r) { r.registryFilter = QStringLiteral("auf_nstatus = = 9"); }, "K11"},
        {"registry filter with an unknown field", [](ListRequest& r) { r.registryFilter = QStringLiteral("auf_nichtda = 9"); }, "K11"},
        {"node condition", [](ListRequest& r) { r.nodeCondition = QStringLiteral("(("); }, "Knoten"},
        {"picker filter", [](ListRequest& r) { r.extfilter = QStringLiteral("xyz_nid > 1"); }, "Auswahlfilter"},
    };
    for (const Case& c : cases) {
        ListRequest r = sales(*t.db, 11);
        c.change(r);
        try {
            // The error has to come from building, before a query is run.
            navigator::lists::buildList(r, {});
            // Records the failure and goes on, so the remaining cases are still tried.
            ADD_FAILURE() << c.what << ": built";
        } catch (const navigator::lists::ListError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.named))) << c.what << ": " << e.text().toStdString();
        }
    }
}

TEST(ListCasesTest, CacheNamesAndDateWindow) {
    // Reads as c11_, the trimmed AU3, TT, 2015 and 0. In this name and the next, the second letter
    // is the opposite of the fourth argument: false gives T, true gives F.
    EXPECT_EQ(navigator::lists::cacheName(11, QStringLiteral(" AU3 "), true, false, QStringLiteral("2015"), 0), QStringLiteral("c11_AU3TT20150"));
    // The minus sign is dropped, and slash, blank and percent become one underscore each, so "P/1
    // %" gives P_1__; the empty year adds nothing before the final 2.
    EXPECT_EQ(navigator::lists::cacheName(-777, QStringLiteral("P/1 %"), false, true, {}, 2), QStringLiteral("c777_P_1__FF2"));
    // The last number alone must be enough to keep two caches apart.
    EXPECT_NE(navigator::lists::cacheName(11, QStringLiteral("A"), true, false, {}, 1), navigator::lists::cacheName(11, QStringLiteral("A"), true, false, {}, 2));
    // September 2024 begins on a Sunday: the window starts a full week before.
    EXPECT_EQ(navigator::lists::dateWindow(QDate(2024, 9, 20)).from, QDate(2024, 8, 25));
    // 11 October is 21 days after the given day.
    EXPECT_EQ(navigator::lists::dateWindow(QDate(2024, 9, 20)).to, QDate(2024, 10, 11));
    // May 2024 begins on a Wednesday, so the window starts on the Sunday before it, 28 April.
    EXPECT_EQ(navigator::lists::dateWindow(QDate(2024, 5, 2)).from, QDate(2024, 4, 28));
}

}  // namespace
}  // namespace mivo::test

namespace mivo::test {
namespace {

// Without right 89 only released nesting jobs are listed, and the node's condition still holds.
TEST(ListCasesTest, NestingJobsWithoutTheRightAddTheReleaseCondition) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        // This test creates both tables before it inserts; artikel stays empty.
        for (const char* name : {"schachtel", "artikel"})
            t.db->exec(schema::ddl::createTable(engine, *schema::Registry::instance().spec(QString::fromUtf8(name))));
        // Odd ids are released, and sch_ndick equals the id so that the node condition can cut off
        // job 1.
        for (int id = 1; id <= 4; ++id)
            t.insert(QStringLiteral("schachtel"), {{"sch_nid", id}, {"sch_cnr", QStringLiteral("S%1").arg(id)}, {"sch_lfrei", id % 2 == 1},
                                                   {"sch_ndick", id}});
        ListRequest r = request(*t.db, 1112, QStringLiteral("schachtel"), QStringLiteral("sch_nid"));
        r.nodeCondition = QStringLiteral("sch_ndick > 1");
        // With the right, which request grants by default, release plays no part: 2 and 4 are
        // listed although they are not released.
        EXPECT_EQ(idsOf(runList(r)), (std::vector<qint64>{2, 3, 4}));
        r.allNestingJobs = false;
        // Job 3 is the one that meets both conditions. Job 1 is released but fails the node
        // condition, so it would appear if the release condition replaced that one.
        EXPECT_EQ(idsOf(runList(r)), (std::vector<qint64>{3}));
        EXPECT_TRUE(runList(r).names().contains(QStringLiteral("basismaterial")));
    }
}

}  // namespace
}  // namespace mivo::test
