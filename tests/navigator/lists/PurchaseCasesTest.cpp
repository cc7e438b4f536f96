// The purchase document lists: certificates, every kind of supplier document in both views,
// the volume per supplier, the complaints, the free purchase positions; colours, markers,
// the year filter and the option boxes.
#include "tests/navigator/lists/CaseTable.h"

#include "navigator/lists/PostProcess.h"

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

const QDate kToday = QDate::currentDate();

void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"bestell", "bestelldetails", "zeugnis", "auftragbestell"});
    t.address(1, QStringLiteral("Alpha"), QStringLiteral("Alpha GmbH"));
    t.address(2, QStringLiteral("Beta"), QStringLiteral("Beta AG"));
    t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cname", QStringLiteral("Meier")}, {"per_ckz", QStringLiteral("ME")}});
    t.insert(QStringLiteral("person"), {{"per_nid", 8}, {"per_cname", QStringLiteral("Schulz")}, {"per_ckz", QStringLiteral("SZ")}});
    t.document(50, 11, QStringLiteral("AU-1"), 1, QDate(2024, 5, 1), {{"auf_cbv", QStringLiteral("Neubau Halle 3 mit einem langen Namen")}});
    t.document(51, 11, QStringLiteral("AU-2"), 2, QDate(2024, 5, 1), {{"auf_cbv", QStringLiteral("Brücke")}});
    auto doc = [&](qint64 id, int kind, qint64 supplier, QDate date, std::vector<std::pair<QString, QVariant>> more = {}) {
        more.insert(more.begin(), {{"bes_nid", id}, {"bes_nextid", QStringLiteral("B-%1").arg(id)}, {"bes_nstatus", kind},
                                   {"bes_nadrid", supplier}, {"bes_dbdate", date}});
        t.insert(QStringLiteral("bestell"), more);
    };
    // Orders: confirmed yesterday (red), due tomorrow (orange), done (black), without dates.
    doc(100, 0, 1, QDate(2024, 5, 2), {{"bes_nbearb", 7}, {"bes_nbearb2", 8}, {"bes_dldate3", kToday.addDays(-1)}, {"bes_lfrei", true},
                                       {"bes_naufid", 50}, {"bes_ngeswert", 500}, {"bes_nmahn", 2}, {"bes_lf2", true}});
    doc(101, 0, 2, QDate(2024, 5, 10), {{"bes_dldate", kToday.addDays(1)}, {"bes_lmangel", true}});
    doc(102, 0, 1, QDate(2023, 3, 1), {{"bes_dldate", kToday.addDays(-1)}, {"bes_lerledigt", true}, {"bes_nmahn", 1}});
    doc(103, 0, 1, QDate(2024, 5, 20), {{"bes_lueber", true}});
    doc(104, 0, 2, QDate(2023, 1, 10));
    doc(105, 0, 1, QDate(2024, 2, 1), {{"bes_lohne", true}});
    doc(106, 0, 1, QDate(2022, 2, 1));
    t.insert(QStringLiteral("auftragbestell"), {{"aub_nid", 1}, {"aub_nbesid", 101}, {"aub_naufid", 51}});
    t.insert(QStringLiteral("auftragbestell"), {{"aub_nid", 2}, {"aub_nbesid", 101}, {"aub_naufid", 50}});
    auto pos = [&](qint64 id, qint64 document, const char* number, double ordered, double delivered, double claimed,
                   std::vector<std::pair<QString, QVariant>> more = {}) {
        more.insert(more.begin(), {{"bdt_nid", id}, {"bdt_nbesid", document}, {"bdt_npos", QString::fromUtf8(number)}, {"bdt_nmenge", ordered},
                                   {"bdt_nmenge2", delivered}, {"bdt_nmenge3", claimed}});
        t.insert(QStringLiteral("bestelldetails"), more);
    };
    pos(1000, 100, "1", 10, 10, 2, {{"bdt_mpos", QStringLiteral("Blech\n3 mm")}, {"bdt_dldate4", kToday.addDays(5)}, {"bdt_npreis", 10}});
    pos(1001, 100, "2", 5, 0, 0, {{"bdt_dldate", kToday.addDays(-3)}, {"bdt_npreis", 20}});
    pos(1002, 101, "1", 10, 12, 2, {{"bdt_npreis", 30}});
    pos(1003, 101, "2", 4, 0, 0, {{"bdt_lstorno", true}, {"bdt_npreis", 99}});
    pos(1004, 102, "1", 1, 1, 1, {{"bdt_npreis", 50}});
    // Price requests, open and done, both late; a material request; a return; a stock request;
    // a call-off with its position; supplied material; contract work.
    doc(200, 1, 1, QDate(2024, 5, 3), {{"bes_dldate", kToday.addDays(-1)}, {"bes_nbearb", 7}, {"bes_nbearb2", 8}});
    doc(201, 1, 1, QDate(2024, 5, 3), {{"bes_dldate", kToday.addDays(-1)}, {"bes_lerledigt", true}});
    doc(300, 10, 1, QDate(2024, 5, 3));
    pos(2000, 200, "1", 1, 0, 0, {{"bdt_dldate", kToday.addDays(-1)}, {"bdt_mpos", QStringLiteral("Anfrage\nText")}});
    pos(3000, 300, "1", 1, 0, 0, {{"bdt_caufnr", QStringLiteral("AU-9")}});
    doc(400, 2, 1, QDate(2024, 5, 3), {{"bes_lgs", true}, {"bes_nbearb", 7}, {"bes_nbearb2", 8}});
    doc(500, 4, 1, QDate(2024, 5, 3), {{"bes_nbearb", 8}, {"bes_naufid", 51}});
    doc(600, 5, 1, QDate(2024, 5, 3));
    pos(6000, 600, "1", 10, 0, 0, {{"bdt_nabruf", 4}, {"bdt_npreis", 2.5}});
    doc(700, 6, 1, QDate(2024, 5, 3));
    doc(701, 6, 1, QDate(2024, 5, 3), {{"bes_lerledigt", true}});
    doc(800, 3, 2, QDate(2024, 5, 3));
    pos(1100, -17, "1", 3, 0, 0, {{"bdt_npreis", 3}, {"bdt_nperid", 7}, {"bdt_mpos", QStringLiteral("Rohr\n2 m")}});
    pos(1101, -17, "2", 1, 0, 0, {{"bdt_lerledigt", true}});

    t.insert(QStringLiteral("zeugnis"), {{"zeu_nid", 1}, {"zeu_cnr", QStringLiteral("Z-1")}, {"zeu_nadrid", 1}, {"zeu_nbdtid", 1000},
                                         {"zeu_mbem", QStringLiteral("Zeile 1\nZeile 2")}});
    t.insert(QStringLiteral("zeugnis"), {{"zeu_nid", 2}, {"zeu_cnr", QStringLiteral("Z-2")}});
}

auto kind(int status, std::function<void(ListRequest&)> more = {}) {
    return [status, more](ListRequest& r) {
        r.registryFilter = QStringLiteral("bes_nstatus = %1").arg(status);
        if (more)
            more(r);
    };
}
void setting(ListRequest& r, const char* key, const char* value = "1") { r.settings[QString::fromUtf8(key)] = QString::fromUtf8(value); }

const char* const kOrders =
    "p6,p5,p1,p2,p3,p4,p7,p9,bes_nextid,Lieferant,bes_cbetreff,bes_dbdate,bes_dldate3,bes_dldate,bes_cabnr,Storno,bes_cvermerk,"
    "Besteller,Auftrag,bes_ckonr,Angefordert_durch,Kürzel,erstellt_am,intern_lfix,intern_erledigt,intern_anzahl,intern_nuser,"
    "interne_aufid,interne_adrid,Wert,interne_adrid2,Bauvorhaben";
const char* const kOrdersMarked =
    "p18,p10,p6,p5,p1,p2,p3,p4,p7,p9,x2,bes_nextid,Lieferant,bes_cbetreff,bes_dbdate,bes_dldate3,bes_dldate,bes_cabnr,Storno,"
    "bes_cvermerk,Besteller,Auftrag,bes_ckonr,Angefordert_durch,Kürzel,erstellt_am,intern_lfix,intern_erledigt,intern_anzahl,"
    "intern_nuser,interne_aufid,interne_adrid,Wert,interne_adrid2,Bauvorhaben,p12";

TEST(PurchaseCasesTest, EveryKindOnEveryEngine) {
    auto none = [](ListRequest&) {};
    auto positions = [](ListRequest& r) { r.view2 = 2; };
    const std::vector<CaseRow> cases = {
        {"certificates", 1900, "zeugnis", "zeu_nid", none,
         "nr,Lieferant,Aussteller,zeu_ddatum,zeu_cartikel,zeu_crest,zeu_cwerkstoff,Abmessungen,zeu_czuschnitt,Zeugnisart,Charge,Probe,"
         "bestellpos,zeu_cauftrag,bemerkungen",
         "", Period::None, {1, 2},
         {{1, "bestellpos", QStringLiteral("B-100/1")}, {2, "bestellpos", QString()}, {1, "bemerkungen", QStringLiteral("Zeile 1")},
          {1, "Lieferant", QStringLiteral("Alpha")}}},
        {"certificates of one purchase position in its picker", 1900, "zeugnis", "zeu_nid", [](ListRequest& r) { r.pickerSubtype = -1000; },
         nullptr, "", Period::None, {1}, {}},
        {"purchase orders", 12, "bestell", "bes_nid", kind(0), kOrders, "Wert", Period::None, {101, 102, 103, 104, 105, 106, 100},
         {{100, "intern_anzahl", QStringLiteral("2")}, {101, "intern_anzahl", QStringLiteral("3")}, {102, "intern_anzahl", QStringLiteral("1")},
          {103, "intern_anzahl", QStringLiteral("1")}, {100, "Bauvorhaben", QStringLiteral("Neubau Halle 3 mit einem lange")},
          {101, "Bauvorhaben", QStringLiteral("Brücke")}, {103, "Bauvorhaben", QString()}, {100, "Besteller", QStringLiteral("Schulz")},
          {100, "Angefordert_durch", QStringLiteral("Meier")}, {100, "Kürzel", QStringLiteral("ME")}, {100, "intern_lfix", QStringLiteral("true")},
          {100, "p7", QStringLiteral("2")}, {102, "p7", QStringLiteral("0")}, {105, "Storno", QStringLiteral("Storno")},
          {100, "Storno", QString()}, {102, "intern_erledigt", QStringLiteral("true")}, {105, "intern_erledigt", QStringLiteral("true")},
          {100, "Wert", QStringLiteral("500")}}},
        {"orders with the defect marker and the delivery state side by side", 12, "bestell", "bes_nid",
         kind(0, [](ListRequest& r) {
             setting(r, "toblin_din");
             setting(r, "Bestellung in Folge von Mangel");
             setting(r, "einkaufTeilAusweisen");
             setting(r, "x2_12_sichtbar", "T");
         }),
         kOrdersMarked, "Wert", Period::None, {100, 101, 102, 103, 104, 105, 106},
         {{101, "p10", QStringLiteral("true")}, {100, "p10", QStringLiteral("false")}, {100, "p12", QStringLiteral("2")},
          {103, "p12", QStringLiteral("1")}, {102, "p12", QStringLiteral("3")}, {100, "x2", QStringLiteral("true")}}},
        {"orders of the year with jahre2", 12, "bestell", "bes_nid", kind(0, [](ListRequest& r) { setting(r, "jahre2"); }), nullptr, "Wert",
         Period::Year, {101, 103, 105, 100}, {}},
        {"jahre2 with box 1: every year, done ones hidden", 12, "bestell", "bes_nid",
         kind(0, [](ListRequest& r) { setting(r, "jahre2"); r.box[1] = true; }), nullptr, "Wert", Period::None, {101, 103, 104, 106, 100},
         {}},
        {"invoiced orders hidden", 12, "bestell", "bes_nid", kind(0, [](ListRequest& r) { r.box[4] = true; }), nullptr, "Wert",
         Period::None, {101, 102, 104, 106, 100}, {}},
        {"order positions", 12, "bestell", "bes_nid", kind(0, positions),
         "p6,p5,p1,p2,p3,p4,p7,p9,bes_nextid,Lieferant,bdt_nmenge,bdt_nmenge2,bdt_nmenge3,posnr,position,bes_dbdate,"
         "Liefertermin_bestätigt,Liefertermin,bes_cabnr,Storno,Besteller,Auftrag,bearbeiter,erstellt_am,intern_lfix,intern_erledigt,"
         "intern_anzahl,intern_nuser,interne_aufid,interne_adrid,interne_adrid2,bes_cbetreff,bdt_ccharge",
         "", Period::None, {101, 101, 102, 100, 100}, {{100, "position", QStringLiteral("Blech")}}},
        {"order positions, delivered ones hidden", 12, "bestell", "bes_nid", kind(0, [](ListRequest& r) { r.view2 = 2; r.box[1] = true; }),
         nullptr, "", Period::None, {100, 100}, {}},
        {"supplied material", 1214, "bestell", "bes_nid", kind(6),
         "p5,p1,Nr,Lieferant,bes_dbdate,bes_dldate,bes_caufnr,erstellt_am,intern_erledigt,intern_lfix,intern_nuser,interne_aufid,"
         "interne_adrid",
         "", Period::None, {700, 701}, {}},
        {"supplied material, done ones hidden by the list itself", 1214, "bestell", "bes_nid", kind(6, [](ListRequest& r) { r.box[1] = true; }),
         nullptr, "", Period::None, {700}, {}},
        {"returns", 2012, "bestell", "bes_nid", kind(2),
         "p3,p5,p1,Nr,Lieferant,Rücksendedatum,Rücksender,bes_caufnr,bes_ckonr,intern_nuser,intern_erledigt,interne_aufid,interne_adrid,"
         "Angefordert_durch,Bauvorhaben",
         "", Period::None, {400},
         {{400, "Rücksender", QStringLiteral("Schulz")}, {400, "Angefordert_durch", QStringLiteral("Meier")}, {400, "p3", QStringLiteral("true")}}},
        {"purchase volume: orders of the year and the year before", -1012, "bestell", "bes_nid", kind(1),
         "Lieferant,jahr,rang,tendenz,interne_adrid", "", Period::Year, {100, 102, 103, 101, 104},
         {{102, "jahr", QStringLiteral("2023")}}},
        {"price requests: an open late one red, a done one black", 19, "bestell", "bes_nid", kind(1),
         "p6,p5,Nr,Lieferant,bes_cbetreff,bes_dldate,Anfragedatum,bes_dadate,Anfrager,bes_caufnr,erstellt_am,intern_erledigt,"
         "Angefordert_durch,intern_lfix,intern_anzahl,intern_nuser,interne_aufid,interne_adrid,interne_adrid2,Bauvorhaben",
         "", Period::None, {200, 201},
         {{200, "intern_anzahl", QStringLiteral("2")}, {201, "intern_anzahl", QStringLiteral("1")}, {200, "Anfrager", QStringLiteral("Schulz")},
          {200, "Angefordert_durch", QStringLiteral("Meier")}}},
        {"price request positions", 19, "bestell", "bes_nid", kind(1, positions),
         "p6,p5,Nr,Lieferant,posnr,position,bdt_dldate,Anfragedatum,bes_dadate,Anfrager,bdt_caufnr,erstellt_am,intern_erledigt,"
         "intern_lfix,intern_anzahl,intern_nuser,interne_aufid,interne_adrid,interne_adrid2",
         "", Period::None, {200},
         {{200, "intern_anzahl", QStringLiteral("2")}, {200, "position", QStringLiteral("Anfrage")}, {200, "Anfrager", QStringLiteral("Schulz")}}},
        {"material request positions", 119, "bestell", "bes_nid", kind(10, positions),
         "p6,p5,Nr,Lieferant,posnr,position,bdt_dldate,bdt_caufnr,erstellt_am,intern_erledigt,intern_lfix,intern_nuser,interne_aufid,"
         "interne_adrid",
         "", Period::None, {300}, {{300, "bdt_caufnr", QStringLiteral("AU-9")}}},
        {"call-offs", 5012, "bestell", "bes_nid", kind(5),
         "p6,p5,Nr,Lieferant,bes_caufnr,abrufbeginn,abrufende,erstellt_am,intern_erledigt,intern_lfix,intern_nuser,interne_aufid,"
         "interne_adrid",
         "", Period::None, {600}, {}},
        {"purchase positions of another list have no price marker", 0, "bestelldetails", "bdt_nid",
         [](ListRequest& r) { r.registryFilter = QStringLiteral("bdt_nbesid = -17"); }, "p1,bdt_nmenge,Position,bdt_ddatum,bdt_npreis,Bearbeiter",
         "bdt_npreis", Period::None, {1100, 1101}, {}},
        {"material requests", 112, "bestell", "bes_nid", kind(10),
         "p6,p5,Nr,Lieferant,bes_cbetreff,bes_dldate,bes_caufnr,erstellt_am,intern_erledigt,intern_lfix,intern_nuser,interne_aufid,"
         "interne_adrid",
         "", Period::None, {300}, {}},
        {"supplier complaints of the month", -9012, "bestell", "bes_nid", none,
         "lieferant,Nr,Pos,Artikel,Bestellmenge,Reklamiert,interne_bdtid", "", Period::None, {100, 101},
         {{100, "Artikel", QStringLiteral("Blech")}, {100, "Reklamiert", QStringLiteral("2")}, {101, "interne_bdtid", QStringLiteral("1002")}}},
        {"stock requests", 4012, "bestell", "bes_nid", kind(4),
         "p6,p5,Nr,Lieferant,angefordert,abgebucht,bes_caufnr,erstellt_am,intern_erledigt,intern_lfix,intern_nuser,interne_aufid,"
         "interne_adrid,Angefordert_durch,Bauvorhaben",
         "", Period::None, {500}, {{500, "Angefordert_durch", QStringLiteral("Schulz")}, {500, "Bauvorhaben", QStringLiteral("Brücke")}}},
        {"call-off positions with their values", 5012, "bestell", "bes_nid", kind(5, positions),
         "p6,p5,Nr,Lieferant,bes_caufnr,abrufbeginn,abrufende,erstellt_am,intern_erledigt,intern_lfix,intern_nuser,interne_aufid,"
         "interne_adrid,bdt_npos,bdt_nmenge,bdt_nabruf,bdt_cartnr,artikel,bdt_cabmess,bdt_cdin,bdt_cwerks,bdt_npreis,Gesamtpreis,offen",
         "bdt_npreis,Gesamtpreis,offen", Period::None, {600},
         {{600, "Gesamtpreis", QStringLiteral("25")}, {600, "offen", QStringLiteral("15")}}},
        {"contract work as every other kind", 3012, "bestell", "bes_nid", kind(3),
         "p5,p1,Nr,Lieferant,bes_dbdate,bes_dldate,bes_caufnr,erstellt_am,intern_erledigt,intern_lfix,intern_nuser,interne_aufid,"
         "interne_adrid",
         "", Period::None, {800}, {}},
        {"free price requests", 17, "bestelldetails", "bdt_nid", [](ListRequest& r) { r.registryFilter = QStringLiteral("bdt_nbesid = -17"); },
         "p1,p2,bdt_nmenge,Position,bdt_ddatum,bdt_npreis,Bearbeiter", "bdt_npreis", Period::None, {1100, 1101},
         {{1100, "p2", QStringLiteral("true")}, {1101, "p2", QStringLiteral("false")}, {1100, "Position", QStringLiteral("Rohr")},
          {1100, "Bearbeiter", QStringLiteral("Meier")}}},
    };
    runCaseTable(fill, cases);
}

// The position view's done mark and colour: claimed quantities do not count as delivered.
TEST(PurchaseCasesTest, PositionsDoneAndColour) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        ListRequest r = request(*t.db, 12, QStringLiteral("bestell"), QStringLiteral("bes_nid"));
        r.registryFilter = QStringLiteral("bes_nstatus = 0");
        r.view2 = 2;
        const navigator::lists::ResultSet rows = runList(r);
        struct Expect {
            qint64 doc;
            QString number;
            bool done;
            int colour;
        };
        // 10 ordered, 10 delivered, 2 claimed: 8 usable, not done, its confirmed date ahead;
        // 12 delivered less 2 claimed: done; a cancelled one done; the requested date passed: red.
        const std::vector<Expect> expected = {
            {101, QStringLiteral("1"), true, 1}, {101, QStringLiteral("2"), true, 1}, {102, QStringLiteral("1"), true, 1},
            {100, QStringLiteral("1"), false, 1}, {100, QStringLiteral("2"), false, 2}};
        ASSERT_EQ(rows.rowCount(), int(expected.size()));
        for (int i = 0; i < rows.rowCount(); ++i) {
            const Expect& e = expected[std::size_t(i)];
            EXPECT_EQ(rows.id(i), e.doc) << i;
            EXPECT_EQ(rows.value(i, rows.column(QStringLiteral("posnr"))).toString(), e.number) << i;
            EXPECT_EQ(rows.value(i, rows.column(QStringLiteral("intern_erledigt"))).toBool(), e.done) << i;
            EXPECT_EQ(rows.value(i, rows.column(QStringLiteral("intern_anzahl"))).toInt(), e.colour) << i;
        }
    }
}

// The purchase volume per supplier: orders of the selected year and the year before, volume
// from their live positions, ranked; option box 1 keeps the selected year.
TEST(PurchaseCasesTest, VolumeRankedWithAndWithoutBox1) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        for (bool onlyThisYear : {false, true}) {
            ListRequest r = request(*t.db, -1012, QStringLiteral("bestell"), QStringLiteral("bes_nid"));
            r.box[1] = onlyThisYear;
            navigator::lists::ResultSet rows = runList(r);
            navigator::lists::postProcess(rows, {.typeCode = -1012, .year = 2024, .onlyCurrentYear = onlyThisYear, .db = t.db.get()});
            QStringList got;
            for (int i = 0; i < rows.rowCount(); ++i)
                got << QStringLiteral("%1 %2 %3 %4")
                           .arg(rows.value(i, rows.column(QStringLiteral("lieferant"))).toString(),
                                rows.value(i, rows.column(QStringLiteral("jahr"))).toString(),
                                rows.value(i, rows.column(QStringLiteral("umsatz"))).toString(),
                                rows.value(i, rows.column(QStringLiteral("tendenz"))).toString());
            // Orders without positions drop out; the cancelled position does not count.
            QStringList expected = {QStringLiteral("Alpha 2024 200 -"), QStringLiteral("Alpha 2023 50 "), QStringLiteral("Beta 2024 300 +")};
            if (onlyThisYear)
                expected.removeAt(1);
            EXPECT_EQ(got, expected);
        }
    }
}

// A folder of the orders lists only the orders filed in it, not another kind filed under the
// same folder key.
TEST(PurchaseCasesTest, AFolderOfOrdersListsOnlyItsOrders) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        t.folder(10, 12, QStringLiteral("Stahlhandel"));
        t.file(1, 10, 100, 12);
        t.file(2, 10, 103, 12);
        t.file(3, 10, 200, 19);  // a price request filed under the same folder key
        const navigator::lists::FolderSet folders = navigator::lists::FolderSet::read(*t.db);
        struct Fall {
            const char* what;
            int type;
            const char* filter;
            qint64 folder;
            std::vector<qint64> ids;
        };
        const Fall faelle[] = {
            {"the orders' folder", 12, "bes_nstatus = 0", 10, {100, 103}},
            {"every order", 12, "bes_nstatus = 0", 0, {100, 101, 102, 103, 104, 105, 106}},
        };
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.what);
            ListRequest r = request(*t.db, f.type, QStringLiteral("bestell"), QStringLiteral("bes_nid"), QString::fromUtf8(f.filter));
            r.folderId = f.folder;
            std::vector<qint64> ids = idsOf(runList(r, folders));
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(ids, f.ids);
        }
    }
}

}  // namespace
}  // namespace mivo::test
