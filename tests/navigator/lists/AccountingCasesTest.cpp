// The accounting lists over the sales documents: open items, the hand-over to accounting,
// commissions and the turnover lists with their places, on both engines.
#include "tests/navigator/lists/ListFixture.h"

#include "navigator/lists/PostProcess.h"
#include "navigator/services/PeriodControls.h"

#include "frame/nav/MenuBaum.h"

#include <gtest/gtest.h>
#include <set>

namespace mivo::test {
namespace {

using navigator::lists::ListRequest;

// Read once at program start, so the stored documents and the expected due dates are counted from
// the same day.
const QDate kToday = QDate::currentDate();
// Nearly every document of the commission and turnover data has no auf_nrestwert, so this
// condition keeps them out of the open items although their status fits.
const QString kOpen = QStringLiteral("INLIST(auf_nstatus, 13, 51) AND auf_nrestwert <> 0 AND NOT auf_lstorno");

// One set of data serves every list, so the groups of documents are kept apart by their fields:
// the first group is dated from today and has open amounts, the commission group has no booking
// date and so adds nothing to the turnover, and the booked group carries fixed dates from 2021 to
// 2024.
void fill(ListTenant& t) {
    createSchemaTables(*t.db, {"adrmatch", "kostst", "konten"});
    // Alpha and Beta belong to head office 3, while Solo has none and must be missing from the
    // head-office list. Beta is the one customer not to be dunned.
    auto customer = [&](qint64 id, const char* match, bool dun, qint64 headOffice, int valuta = 0) {
        t.insert(QStringLiteral("adresse"), {{"adr_nid", id}, {"adr_cmatch", QString::fromUtf8(match)}, {"adr_ckdnr", QStringLiteral("K%1").arg(id)},
                                             {"adr_lmahn", dun}, {"adr_nzentrale", headOffice}, {"adr_nvaluta", valuta},
                                             {"adr_cplz", QStringLiteral("1000%1").arg(id)}, {"adr_cort", QStringLiteral("Ort %1").arg(id)}});
    };
    customer(1, "Alpha", true, 3);
    customer(2, "Beta", false, 3);
    customer(3, "Nordzentrale", true, 0);
    customer(4, "Solo", true, 0);
    // Only 10 and 11 exist as representatives; the id 99 used further down finds no match.
    t.insert(QStringLiteral("adrmatch"), {{"adr_nid", 10}, {"adr_cmatch", QStringLiteral("Vertreter A")}});
    t.insert(QStringLiteral("adrmatch"), {{"adr_nid", 11}, {"adr_cmatch", QStringLiteral("Vertreter B")}});
    t.insert(QStringLiteral("person"), {{"per_nid", 7}, {"per_cname", QStringLiteral("Meier")}});
    // The 19 percent turn net amounts into the expected gross ones, such as 1000 into 1190. 8400
    // is the account used when a document names none of its own.
    t.insert(QStringLiteral("umsatzsteuer"), {{"ums_nid", 1}, {"ums_nsatz", 19}, {"ums_cerlkto", QStringLiteral("8400")}});
    t.insert(QStringLiteral("konten"), {{"kon_nid", 1}, {"kon_ckonto", QStringLiteral("8410")}});
    t.insert(QStringLiteral("kostst"), {{"kos_nid", 1}, {"kos_nr", QStringLiteral("100")}});
    // Every document gets person 7 as its clerk, which is where "Meier" in the column Bearbeiter
    // comes from.
    auto doc = [&](qint64 id, int kind, qint64 customerId, const QDate& date, std::vector<std::pair<QString, QVariant>> more) {
        more.push_back({"auf_nbearb", 7});
        t.document(id, kind, QStringLiteral("D%1").arg(id), customerId, date, std::move(more));
    };
    // Open items, dated from today.
    doc(101, 51, 1, kToday.addDays(-10), {{"auf_nwert", 100}, {"auf_nwertv", 100}, {"auf_nrestwert", 100}, {"auf_nust", 1}, {"auf_nnetto", 14}});
    // Type 3 with 200 already invoiced: the gross sum is 1190 from the full 1000, the net sum 800
    // after the deduction. The older treatment deducts first and gives 800 times 1.19, which is
    // 952.
    doc(102, 13, 1, kToday.addDays(-10), {{"auf_nrgtyp", 3}, {"auf_nwert", 1000}, {"auf_nabsrg", 200}, {"auf_nrestwert", 800}, {"auf_nust", 1}});
    // No payment term, so it is due on its own date and 30 days overdue. The interest figure of 30
    // fits 1000 net times 30 days divided by 1000; for the credit note 100 times 10 gives 1.
    doc(103, 13, 1, kToday.addDays(-30), {{"auf_nwert", 1000}, {"auf_nwertv", 1000}, {"auf_nrestwert", 1000}, {"auf_nust", 1}});
    // Tax id 99 does not exist: the row must stay in the list with rate 0 and an unchanged 50, not
    // vanish through the lookup. A term of 30 days less an age of 5 gives -25 days overdue.
    doc(104, 13, 2, kToday.addDays(-5), {{"auf_nwert", 50}, {"auf_nrestwert", 50}, {"auf_nnetto", 30}, {"auf_nust", 99}});
    // Internal documents stay out of the open items, although this one has 70 outstanding and
    // meets the filter.
    doc(105, 13, 1, kToday.addDays(-50), {{"auf_nwert", 70}, {"auf_nrestwert", 70}, {"auf_lintern", true}});
    // Counted from the document date it is 40 less 10, so 30 days overdue. With the dunning book
    // the due date runs from the booking date, 5 plus 10 days ahead, and the column shows -15; the
    // overdue-only choice still keeps the row because it goes by the document date.
    doc(106, 13, 4, kToday.addDays(-40), {{"auf_nwert", 10}, {"auf_nrestwert", 10}, {"auf_nnetto", 10}, {"auf_dbudat", kToday.addDays(5)}});
    // Commissions: representative 1 paid on 201, both open on 202, an unknown one on 203.
    const QDateTime paid(QDate(2024, 4, 1), QTime(9, 0));
    // Representative 10 is paid and drops out, which leaves 3 percent of 1000, or 30, for the
    // other one. The account named here, 8410, takes precedence over 8400 from the tax rate.
    doc(201, 13, 1, {2024, 3, 1}, {{"auf_nwert", 1000}, {"auf_nwertv", 1000}, {"auf_nvtrid1", 10}, {"auf_nprv1", 5}, {"auf_tprv1", paid},
                                   {"auf_nvtrid2", 11}, {"auf_nprv2", 3}, {"auf_nkonid", 1}, {"auf_nkosid", 1}, {"auf_nust", 1}});
    // Both commissions are unpaid, so this document yields two rows. It names no account and takes
    // 8400 through its tax id.
    doc(202, 13, 2, {2024, 3, 2}, {{"auf_nwert", 200}, {"auf_nwertv", 200}, {"auf_nvtrid1", 10}, {"auf_nprv1", 5}, {"auf_nvtrid2", 11}, {"auf_nprv2", 2.5},
                                   {"auf_nust", 1}});
    // With neither an account nor a tax id the revenue account stays empty, but the document must
    // still appear in the hand-over.
    doc(203, 13, 2, {2024, 3, 3}, {{"auf_nwert", 300}, {"auf_nwertv", 300}, {"auf_nvtrid1", 99}, {"auf_nprv1", 5}});
    // Turnover, booked in 2023 and 2024 (and one in 2022, one cancelled).
    auto booked = [&](qint64 id, int kind, qint64 customerId, const QDate& day, double net,
                      std::vector<std::pair<QString, QVariant>> more = {}, double total = 0) {
        more.push_back({"auf_nwertv", net});
        more.push_back({"auf_nwert", total != 0 ? total : net});
        more.push_back({"auf_dbudat", day});
        doc(id, kind, customerId, day, std::move(more));
    };
    // Customer 1 reaches 1000 less the credit note of 100, so 900 for 2024, shown in the row with
    // id 302.
    booked(301, 13, 1, {2024, 3, 1}, 1000);
    booked(302, 51, 1, {2024, 4, 1}, 100);
    booked(303, 13, 1, {2023, 6, 1}, 500);
    booked(304, 13, 2, {2024, 2, 1}, 2000);
    booked(305, 13, 2, {2023, 7, 1}, 3000);
    // Net and total differ so that the two treatments can be told apart: with the 2000 above,
    // customer 2 reaches 2400 by the total and 2300 by the net amount. The head-office list
    // expects the net one: 900 plus 2300 gives 3200.
    booked(306, 13, 2, {2024, 2, 2}, 300, {{"auf_nrgtyp", 3}}, 400);
    // The 9000 is large on purpose: if this cancelled invoice or the one from 2022 slipped into
    // the turnover, the sums would be far off. The hand-over list does show the cancelled one.
    booked(307, 13, 1, {2024, 2, 3}, 9000, {{"auf_lstorno", true}});
    booked(308, 13, 1, {2022, 2, 3}, 9000);
    booked(309, 13, 4, {2024, 2, 4}, 50);
    // The month list for January 2022 compares with December 2021, so these three cross the turn
    // of the year. The 9000 from February 2022 must not count there.
    booked(401, 13, 1, {2022, 1, 10}, 500);
    booked(402, 13, 1, {2021, 12, 10}, 700);
    booked(403, 13, 2, {2022, 1, 12}, 800);
    // Positions with production, material and labour costs: the credit note's count negative.
    auto position = [&](qint64 id, qint64 document, double quantity, double production, double material, double labour) {
        t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", id}, {"adt_naufid", document}, {"adt_nmenge", quantity}});
        t.insert(QStringLiteral("adtzusatz"), {{"adz_nid", id}, {"adz_nadtid", id}, {"adz_nherkost", production},
                                              {"adz_nmatkost", material}, {"adz_nlohnkost", labour}});
    };
    // Production costs are 2 times 100 less 30 for the credit note, so 170, and the margin is 900
    // less 170, which is 730. Material gives 80 less 10, labour 60 less 5.
    position(1, 301, 2, 100, 40, 30);
    position(2, 302, 1, 30, 10, 5);
    // Its costs must count as 0 without the turnover being lost, which shows as 0 production costs
    // beside 2400.
    t.insert(QStringLiteral("auftragdetail"), {{"adt_nid", 3}, {"adt_naufid", 304}, {"adt_nmenge", 4}});  // no extension: no costs
}

// A missing row or column gives a number that no list produces, so the check fails with a visible
// value instead of reading a cell that is not there.
double number(const navigator::lists::ResultSet& rows, qint64 id, const char* column) {
    const int r = rows.rowOf(id), c = rows.column(QString::fromUtf8(column));
    return r < 0 || c < 0 ? -99999.0 : rows.value(r, c).toDouble();
}
// The marker keeps a missing cell apart from an empty one; the revenue account of 203 is expected
// to be empty, which must not pass when the column is absent.
QString text(const navigator::lists::ResultSet& rows, qint64 id, const char* column) {
    const int r = rows.rowOf(id), c = rows.column(QString::fromUtf8(column));
    return r < 0 || c < 0 ? QStringLiteral("<fehlt>") : rows.value(r, c).toString();
}
// Ids can repeat in a result, as the commission list has one row per representative, so rowOf
// alone would not show how many there are.
int rowsOf(const navigator::lists::ResultSet& rows, qint64 id) {
    int n = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        n += rows.id(r) == id;
    return n;
}

struct Cell {
    qint64 id;
    const char* column;
    QVariant value;  // a number compares as a number
};

TEST(AccountingCasesTest, GoldenRowsOnEveryEngine) {
    struct Case {
        const char* what;
        int type;
        QString filter;
        // Applied to the finished default request, so a case states only what it changes, be it a
        // setting, a box or the date.
        std::function<void(ListRequest&)> change;
        std::vector<qint64> ids;  // in list order; empty: not compared
        std::vector<Cell> cells;
    };
    auto none = [](ListRequest&) {};
    auto set = [](std::initializer_list<const char*> keys) {
        std::vector<QString> k;
        for (const char* key : keys)
            k.push_back(QString::fromUtf8(key));
        // The names are captured by value because the vector k ends with the call that returns
        // this function.
        return [k](ListRequest& r) {
            for (const QString& key : k)
                r.settings[key] = QStringLiteral("1");
        };
    };
    const int overdue30 = 30;
    // The meaning of a box depends on the list type: box 1 hides customers not to be dunned in the
    // open items, but limits the turnover list to the current year. The order of the ids is
    // checked as well; the turnover per customer runs by year and then by customer name, so both
    // 2023 rows come before those of 2024.
    const std::vector<Case> cases = {
        {"open items: credit note, down payment, internal never", -66, kOpen, none, {101, 102, 103, 104, 106},
         {{101, "Restbetrag", -119.0}, {101, "Nettorestbetrag", 100.0}, {101, "Rechnungssumme", -119.0},
          {102, "Rechnungssumme", 1190.0}, {102, "NettoRechnungssumme", 800.0}, {103, "tage_überfällig", overdue30},
          {104, "tage_überfällig", -25}, {104, "Restbetrag", 50.0}, {104, "Steuersatz", 0.0}, {103, "Kdnr", QStringLiteral("K1")},
          {103, "Bearbeiter", QStringLiteral("Meier")}, {103, "Netto_fällig", kToday.addDays(-30)}}},
        {"open items with the older down-payment treatment", -66, kOpen, set({"umsatzabschlag"}), {},
         {{102, "Rechnungssumme", 952.0}, {101, "Restbetrag", -119.0}}},
        {"open items with interest days", -66, kOpen, set({"Teuro-Tage"}), {},
         {{103, "Teurotage", 30.0}, {103, "Dso", 30}, {101, "Teurotage", 1.0}}},
        {"open items under the new captions", -66, kOpen, set({"Neue Bezeichnungen für Wert"}), {},
         {{101, "Bruttorestwert", -119.0}, {102, "Bruttowert", 1190.0}, {102, "Nettowert", 800.0}}},
        {"only overdue: not yet due is left out", -66, kOpen, [](ListRequest& r) { r.box[4] = true; }, {102, 103, 106}, {}},
        {"customers not to be dunned hidden", -66, kOpen, [](ListRequest& r) { r.box[1] = true; }, {101, 102, 103, 106}, {}},
        {"dunning book: due from the booking date, overdue still from the document date", -66, kOpen,
         [](ListRequest& r) { r.settings[QStringLiteral("mahnbuch")] = QStringLiteral("1"); r.box[4] = true; }, {102, 103, 106},
         {{106, "Netto_fällig", kToday.addDays(15)}, {106, "tage_überfällig", -15}}},
        {"hand-over of the list date's year", -68, QStringLiteral("auf_nstatus = 13"), none, {201, 202, 203, 301, 304, 306, 307, 309},
         {{201, "erlöskonto", QStringLiteral("8410")}, {202, "erlöskonto", QStringLiteral("8400")}, {203, "erlöskonto", QString()},
          {201, "kostenstelle", QStringLiteral("100")}, {201, "Rechnungssumme", 1190.0}, {201, "intern_buchart", 1}}},
        {"commissions: one row per unpaid representative", 1066, {}, none, {}, {{201, "vertreter", QStringLiteral("Vertreter B")},
                                                                               {201, "Provissumme_netto", 30.0}, {202, "Provision", 5.0}}},
        {"turnover per customer: the year and the one before", -1013, {}, none, {303, 305, 302, 306, 309},
         {{302, "umsatz", 900.0}, {302, "Herstellkosten", 170.0}, {302, "Deckungsbeitrag", 730.0}, {302, "Materialkosten", 70.0},
          {302, "Lohnkosten", 55.0}, {302, "MaterialDeckungsbeitrag", 830.0}, {306, "umsatz", 2400.0}, {306, "Herstellkosten", 0.0},
          {302, "Kunde", QStringLiteral("Alpha")}, {302, "interne_adrid", 1}, {303, "Jahr", 2023}}},
        {"turnover per customer, older down-payment treatment", -1013, {}, set({"umsatzabschlag"}), {}, {{306, "umsatz", 2300.0}}},
        {"turnover per month: January against December", -3013, {}, [](ListRequest& r) { r.date = QDate(2022, 1, 15); },
         {402, 401, 403}, {{401, "Umsatz", 500.0}, {402, "Monat", 12}, {402, "Jahr", 2021}}},
        {"turnover per head office", -2013, {}, none, {305, 302},
         {{302, "umsatz", 3200.0}, {305, "umsatz", 3500.0}, {302, "Zentrale", QStringLiteral("Nordzentrale")}, {302, "interne_adrid", 3}}},
    };
    // Holds the complete rows of the first engine for each case. Later engines are compared with
    // them in full, which also covers columns that no case names.
    std::vector<QStringList> first(cases.size());
    bool haveFirst = false;
    for (db::Engine engine : engines()) {
        ListTenant t(engine);
        fill(t);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(engineName(engine) + ": " + c.what);
            ListRequest r = request(*t.db, c.type, QStringLiteral("auftrag"), QStringLiteral("auf_nid"), c.filter);
            c.change(r);
            const navigator::lists::ResultSet rows = runList(r);
            if (!c.ids.empty()) {
                std::vector<qint64> sorted = idsOf(rows);
                EXPECT_EQ(sorted, c.ids);
            }
            for (const Cell& e : c.cells) {
                // Numbers are compared as doubles because engines may return the same amount as an
                // integer, a decimal or a floating-point value; dates are compared as dates so
                // that their text form does not matter.
                if (e.value.typeId() == QMetaType::Double || e.value.typeId() == QMetaType::Int)
                    EXPECT_DOUBLE_EQ(number(rows, e.id, e.column), e.value.toDouble()) << e.id << " " << e.column;
                else if (e.value.typeId() == QMetaType::QDate)
                    EXPECT_EQ(rows.value(rows.rowOf(e.id), rows.column(QString::fromUtf8(e.column))).toDate(), e.value.toDate()) << e.column;
                else
                    EXPECT_EQ(text(rows, e.id, e.column), e.value.toString()) << e.id << " " << e.column;
            }
            if (haveFirst)
                EXPECT_EQ(rows.canonicalRows(), first[i]);
            else
                first[i] = rows.canonicalRows();
        }
        // Set only after the first engine has run all cases, so that each case has its rows stored
        // before the next engine compares.
        haveFirst = true;
    }
}

TEST(AccountingCasesTest, CommissionRowsAndLockedInvoices) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        const navigator::lists::ResultSet commissions = runList(request(*t.db, 1066, QStringLiteral("auftrag"), QStringLiteral("auf_nid")));
        EXPECT_EQ(rowsOf(commissions, 201), 1) << "representative 1 is paid";
        EXPECT_EQ(rowsOf(commissions, 202), 2);
        EXPECT_EQ(rowsOf(commissions, 203), 0) << "an unknown representative is dropped";
        // The flag is bound as a parameter, which spares the statement an engine-specific boolean
        // literal.
        t.db->exec(QStringLiteral("UPDATE auftrag SET auf_lsperre = ? WHERE auf_nid = 103"), {true});
        ListRequest locked = request(*t.db, -66, QStringLiteral("auftrag"), QStringLiteral("auf_nid"), kOpen);
        // With this setting the list shows the locked invoices only, so 103 remains alone out of
        // five open items.
        locked.settings[QStringLiteral("Gesperrte Rechnungen in OP")] = QStringLiteral("1");
        EXPECT_EQ(idsOf(runList(locked)), std::vector<qint64>{103});
    }
}

// A payment booked elsewhere lowers the open amount at the next build of the list.
TEST(AccountingCasesTest, PaymentOnAnotherWorkstationShowsAtTheNextBuild) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        // The same request runs three times, so a changed amount can only come from reading the
        // database again.
        const ListRequest r = request(*t.db, -66, QStringLiteral("auftrag"), QStringLiteral("auf_nid"), kOpen);
        EXPECT_DOUBLE_EQ(number(runList(r), 103, "Restbetrag"), 1190.0);
        // The payment is written through a second connection, as another workstation would do it.
        auto other = t.connect();
        other->exec(QStringLiteral("UPDATE auftrag SET auf_nrestwert = 400 WHERE auf_nid = 103"));
        // 400 net plus 19 percent gives 476.
        EXPECT_DOUBLE_EQ(number(runList(r), 103, "Restbetrag"), 476.0);
        // With nothing outstanding, the row falls out through the condition auf_nrestwert <> 0 in
        // the filter.
        other->exec(QStringLiteral("UPDATE auftrag SET auf_nrestwert = 0 WHERE auf_nid = 103"));
        EXPECT_EQ(runList(r).rowOf(103), -1) << "paid in full: no longer open";
    }
}

// The places of the turnover lists, with "nur aktuelles Jahr" on and off.
TEST(AccountingCasesTest, RankingWithAndWithoutTheCurrentYearOnly) {
    for (db::Engine engine : engines()) {
        SCOPED_TRACE(engineName(engine));
        ListTenant t(engine);
        fill(t);
        for (bool onlyThisYear : {false, true}) {
            ListRequest r = request(*t.db, -1013, QStringLiteral("auftrag"), QStringLiteral("auf_nid"));
            // The choice is passed twice, to the list and to the step that assigns the places.
            r.box[1] = onlyThisYear;
            navigator::lists::ResultSet rows = runList(r);
            navigator::lists::PostProcessInput in;
            in.typeCode = -1013;
            in.year = 2024;
            in.onlyCurrentYear = onlyThisYear;
            navigator::lists::postProcess(rows, in);
            EXPECT_EQ(idsOf(rows), (onlyThisYear ? std::vector<qint64>{302, 306, 309} : std::vector<qint64>{303, 305, 302, 306, 309}));
            // The place is padded to four characters and the place of the year before follows in
            // brackets. Customer 2 leads with 2400 in 2024 and led with 3000 in 2023, hence 1 (1)
            // and "=". The bracket must stay filled even when the 2023 rows are no longer shown.
            EXPECT_EQ(text(rows, 306, "rang"), QStringLiteral("   1 (1)"));
            EXPECT_EQ(text(rows, 306, "Tendenz"), QStringLiteral("="));
            EXPECT_EQ(text(rows, 302, "rang"), QStringLiteral("   2 (2)"));
        }
        // The month list keeps January, highest first; the customer new in January climbs.
        ListRequest m = request(*t.db, -3013, QStringLiteral("auftrag"), QStringLiteral("auf_nid"));
        m.date = QDate(2022, 1, 15);
        navigator::lists::ResultSet month = runList(m);
        navigator::lists::PostProcessInput in;
        in.typeCode = -3013;
        in.year = 2022;
        in.listDate = m.date;
        navigator::lists::postProcess(month, in);
        EXPECT_EQ(idsOf(month), (std::vector<qint64>{403, 401}));
        EXPECT_EQ(text(month, 403, "Tendenz"), QStringLiteral("+"));
        EXPECT_EQ(text(month, 401, "rang"), QStringLiteral("   2 (1)"));
        EXPECT_EQ(text(month, 401, "Tendenz"), QStringLiteral("-"));
    }
}

// Only builds the query and reads its column names, without running it. The interest setting is on
// because the expected columns of the open items include Teurotage and Dso.
QStringList columnsOf(db::Database& db, int type, bool price) {
    ListRequest r = request(db, type, QStringLiteral("auftrag"), QStringLiteral("auf_nid"));
    r.priceVisible = price;
    r.settings[QStringLiteral("Teuro-Tage")] = QStringLiteral("1");
    return navigator::lists::buildList(r, navigator::lists::FolderSet()).query->resultNames();
}

// Columns in order, with and without the sales-price right: the others keep their order.
TEST(AccountingCasesTest, GoldenColumnsAndPeriodControls) {
    // One engine and an empty tenant are enough, since no rows are read.
    ListTenant t(db::Engine::SQLite);
    auto golden = [](const char* text) { return QString::fromUtf8(text).split(u','); };
    struct Golden {
        int type;
        const char* columns;
        const char* withoutPrices;  // the columns a user without sales prices does not see
        bool yearBox;
        bool monthPicker;
    };
    // Names must match in upper and lower case too: the customer list says umsatz, the month list
    // Umsatz. For the commissions Provision stays visible without the price right because it is a
    // rate; only the amounts are hidden.
    const std::vector<Golden> all = {
        {-66,
         "auswahl,interne_lnummer,Nr,Kdnr,Kunde,DebitorNr,Kreditornr,auf_cbetreff,auf_ckonr,auftrag,Bauvorhaben,Rechnungssumme,"
         "Nettorestbetrag,Restbetrag,Datum,auf_dbudat,Netto_fällig,Mahnstufe,auf_dmahn,tage_überfällig,Valutatage,Mahnung_zulässig,"
         "Teurotage,Dso,Bearbeiter,Steuersatz,NettoRechnungssumme,interne_aufid,interne_adrid,intern_nuser,interne_adrid2,adr_cland,"
         "Bundesland,interne_id",
         "Rechnungssumme,Nettorestbetrag,Restbetrag,Teurotage,NettoRechnungssumme", false, false},
        {-68,
         "auswahl,interne_lnummer,Nr,Kdnr,Kunde,auf_ckonr,Rechnungssumme,Restbetrag,Datum,auf_dbudat,fällig,DebitorNr,Kreditornr,"
         "kostenstelle,erlöskonto,Bearbeiter,auf_tgebucht,Steuersatz,NettoRechnungssumme,interne_aufid,interne_adrid,intern_nuser,"
         "intern_buchart,intern_gebucht,intern_intern,interne_id",
         "Rechnungssumme,Restbetrag,NettoRechnungssumme", true, false},
        {1066,
         "auswahl,interne_lnummer,Nr,vertreter,Kunde,Rechnungssumme_netto,Provision,Provissumme_netto,Bearbeiter,interne_aufid,"
         "interne_adrid,intern_nuser,intern_vtrid,interne_id",
         "Rechnungssumme_netto,Provissumme_netto", false, false},
        {-1013,
         "auswahl,interne_lnummer,Jahr,Kunde,Postleitzahl,Ort,umsatz,rang,Tendenz,adr_cstrasse,interne_adrid,Herstellkosten,"
         "Deckungsbeitrag,Materialkosten,Lohnkosten,MaterialDeckungsbeitrag,interne_id",
         "umsatz,Herstellkosten,Deckungsbeitrag,Materialkosten,Lohnkosten,MaterialDeckungsbeitrag", true, false},
        {-3013,
         "auswahl,interne_lnummer,Jahr,Monat,Kunde,Postleitzahl,Ort,Umsatz,rang,Tendenz,adr_cstrasse,interne_adrid,Herstellkosten,"
         "Deckungsbeitrag,Materialkosten,Lohnkosten,MaterialDeckungsbeitrag,interne_id",
         "Umsatz,Herstellkosten,Deckungsbeitrag,Materialkosten,Lohnkosten,MaterialDeckungsbeitrag", false, true},
        {-2013, "auswahl,interne_lnummer,Jahr,Zentrale,Postleitzahl,Ort,umsatz,rang,Tendenz,interne_adrid,interne_id", "umsatz", true,
         false},
    };
    for (const Golden& g : all) {
        SCOPED_TRACE(g.type);
        const QStringList full = golden(g.columns);
        EXPECT_EQ(columnsOf(*t.db, g.type, true).join(u','), full.join(u','));
        // Removing the hidden names from the full list keeps the remaining order, so the
        // comparison also catches columns that change places when prices are off.
        QStringList reduced = full;
        for (const QString& hidden : golden(g.withoutPrices))
            reduced.removeAll(hidden);
        EXPECT_EQ(columnsOf(*t.db, g.type, false).join(u','), reduced.join(u','));
        const navigator::PeriodShown shown = navigator::periodShown(g.type, 0, QDate(2024, 5, 15), 2024, QDate(2024, 5, 15));
        EXPECT_EQ(shown.yearBox, g.yearBox);
        // The text is checked only where the year box is shown.
        if (g.yearBox) {
            EXPECT_EQ(shown.yearText, QStringLiteral("2024"));
        }
        EXPECT_EQ(navigator::showsMonthPicker(g.type), g.monthPicker);
    }
}

// Each shipped navigator node of these lists builds and runs its list, with the registry's filter.
TEST(AccountingCasesTest, ShippedNodesBuildTheirLists) {
    const nav::MenuBaumLoad load = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM));
    // Includes -69, which has no case of its own above; here it is only required to build and run.
    std::set<int> wanted{-66, -68, -69, 1066, -1013, -3013, -2013};
    for (db::Engine engine : engines()) {
        ListTenant t(engine);
        fill(t);
        std::set<int> found;
        for (const nav::MenuBaumRow& row : load.rows) {
            // Nodes of other lists are skipped. Several nodes may share a type, and each one runs
            // with its own filter.
            if (!wanted.count(row.nstatus))
                continue;
            SCOPED_TRACE(engineName(engine) + ": " + row.key.toStdString());
            found.insert(row.nstatus);
            EXPECT_EQ(row.table, QStringLiteral("auftrag"));
            EXPECT_NO_THROW(runList(request(*t.db, row.nstatus, row.table, row.katfield, row.filter)));
        }
        // Without this check, a node missing from the shipped menu would simply not be tested and
        // the test would still pass.
        EXPECT_EQ(found, wanted);
    }
}

}  // namespace
}  // namespace mivo::test
