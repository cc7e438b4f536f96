// The posting routine over a small fixture, one table of cases on each engine; after every case
// the records must still explain themselves (parcel = opening + live movements, reserved = live
// reservations, totals = a fresh recompute).
#include "frame/errors/ErrorLog.h"
#include "platform/db/SqlText.h"
#include "stock/LagBuchen.h"
#include "stock/PrepaymentLock.h"
#include "stock/PurchaseRequirement.h"
#include "stock/StockInvariants.h"
#include "stock/UnitWeight.h"
#include "sales/documents/Registration.h"
#include "sales/documents/Vorkasse.h"
#include "schema/Fields.h"
#include "tests/stock/StockFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace mivo;
using namespace mivo::test;
using db::Value;
using stock::Buchung;
using stock::PostingStatus;
namespace F = mivo::fields;
namespace L = F::lagerbewegungen;
namespace A = F::artlager;

namespace {

// The small fixture every case starts from: places A, B and the default place S; articles of
// each kind the cases need.
struct Fx {
    // The second argument of article() sets the issue rule the cases rely on: 2 drains the oldest
    // parcel first, 3 the newest, 1 is the plain article. The flag on place S makes it the default
    // place, which postings fall back to when no other place can be chosen.
    explicit Fx(db::Database& d) : f(d) {
        pA = f.place(QStringLiteral("A"));
        pB = f.place(QStringLiteral("B"));
        pS = f.place(QStringLiteral("S"), true);
        standard = f.article(QStringLiteral("Schraube"));
        fifo = f.article(QStringLiteral("Blech FIFO"), 2);
        lifo = f.article(QStringLiteral("Blech LIFO"), 3);
        // The only article here that asks for width and height. Its order size of 1000 x 2000 is
        // what a posted size is compared with to tell a full sheet from a rest piece.
        sheet = f.article(QStringLiteral("Tafel"), 1,
                          {{F::artikel::art_lbreit, Value(true)}, {F::artikel::art_lhoch, Value(true)},
                           {F::artikel::art_nbbreit, Value::numeric(dec("1000"), 3)},
                           {F::artikel::art_nbhoch, Value::numeric(dec("2000"), 3)}});
        nonStock = f.article(QStringLiteral("Dienstleistung"), 1, {{F::artikel::art_llager, Value(false)}});
    }
    // every article of the case, those it made itself included
    std::vector<qint64> articles() {
        std::vector<qint64> out;
        // Reads the whole table without a filter on row_deleted, so the check after a case covers
        // articles in any state.
        QSqlQuery q = f.db().exec(db::sqlText(u"SELECT {} FROM {}", F::artikel::art_nid, F::artikel::kTable));
        while (q.next())
            out.push_back(q.value(0).toLongLong());
        return out;
    }
    // Counts live movements: a reversed posting and its reversal drop out. Error rows do count, so
    // a result of 0 also means that no refusal was recorded.
    int rows(const QString& where = QStringLiteral("1 = 1"), const QVariantList& p = {}) {
        return f.count(L::kTable, where, p);
    }
    StockFixture f;
    qint64 pA = 0, pB = 0, pS = 0, standard = 0, fifo = 0, lifo = 0, sheet = 0, nonStock = 0;
};

// Everything else keeps the defaults of Buchung, so without further settings the routine has to
// find the place itself and has no position to look up earlier postings by. A positive quantity is
// a receipt, a negative one an issue.
Buchung posting(qint64 article, const char* qty) {
    Buchung b;
    b.nartid = article;
    b.nmenge = dec(qty);
    return b;
}

// One row of the table. The settings go into the context before run is called, and run holds both
// the steps and their expectations; the name appears in the trace of a failure.
struct Case {
    const char* name;
    stock::PostingSettings settings;
    std::function<void(Fx&, stock::StockContext&)> run;
};

// Lets a case change one switch and leave the others at their defaults.
stock::PostingSettings withSetting(std::function<void(stock::PostingSettings&)> set) {
    stock::PostingSettings s;
    set(s);
    return s;
}

const QDate kMarch(2026, 3, 1), kApril(2026, 4, 1);

// Builds a condition on one column with a single placeholder, so the caller passes exactly one
// value beside it. It is used for parcels and error log rows as well as for movements.
QString lagWhere(const char* field) { return db::sqlText(u"{} = ?", field); }

// Each case gets a new Fx and context, so cases do not build on one another and can be reordered.
// Checks such as "no movements" or "two notices" count whole tables and hold only because a new Fx
// starts without rows from the case before.
std::vector<Case> cases() {
    return {
        {"place: the article's only place", {},
         [](Fx& x, stock::StockContext& ctx) {
             // Even an empty parcel ties the article to place A; without it the posting would have
             // gone to the default place.
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             EXPECT_EQ(stock::lagbuchen(ctx, posting(x.standard, "10")).status, PostingStatus::Posted);
             EXPECT_EQ(x.f.stock(p), dec("10"));
         }},
        {"place: the only place with stock", {},
         [](Fx& x, stock::StockContext& ctx) {
             // A is known to the article but empty, B holds 5. Stock decides between them, so B
             // ends at 5 + 10 = 15.
             x.f.parcel(x.standard, x.pA, "0");
             const qint64 b = x.f.parcel(x.standard, x.pB, "5");
             stock::lagbuchen(ctx, posting(x.standard, "10"));
             EXPECT_EQ(x.f.stock(b), dec("15"));
         }},
        {"place: stock on both gives the default place", {},
         [](Fx& x, stock::StockContext& ctx) {
             // With stock on A and on B neither place stands out, so the posting goes to S. The
             // article had no parcel there, and the count of 1 shows that one was made.
             x.f.parcel(x.standard, x.pA, "5");
             x.f.parcel(x.standard, x.pB, "5");
             const stock::PostingResult r = stock::lagbuchen(ctx, posting(x.standard, "10"));
             EXPECT_EQ(x.f.value(L::kTable, r.movementId, L::lag_nplatz).toInt(), x.pS);
             EXPECT_EQ(x.f.count(A::kTable, lagWhere(A::ala_nlagid), {x.pS}), 1);
         }},
        {"a place that is no live place counts as none", {},
         [](Fx& x, stock::StockContext& ctx) {
             // The place is marked as deleted while a parcel of 4 still stands on it. Naming it in
             // the posting must have the same effect as naming no place.
             const qint64 gone = x.f.place(QStringLiteral("weg"));
             x.f.db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", F::lagerplatz::kTable,
                                       F::lagerplatz::lpl_nid)
                               .arg(x.f.db().trueLiteral()),
                           {gone});
             const qint64 onGone = x.f.parcel(x.standard, gone, "4");
             Buchung b = posting(x.standard, "2");
             b.nplaid = gone;
             const stock::PostingResult r = stock::lagbuchen(ctx, b);
             // nor is a parcel on it a reason to post there: the default place takes it
             EXPECT_EQ(x.f.stock(onGone), dec("4"));
             EXPECT_EQ(x.f.value(L::kTable, r.movementId, L::lag_nplatz).toInt(), x.pS);
             // The total is 2, not 6: the 4 on the deleted place are left out of the article's
             // stock.
             EXPECT_EQ(x.f.value(F::artikel::kTable, x.standard, F::artikel::art_nbestand).toDecimal(), dec("2"));
         }},
        {"repost of a purchase position leaves one live row", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             // nbdtid is the key by which a later call finds this posting again. The second call
             // first takes back the 10 and then posts 7, so the parcel goes 0, 10, 0, 7 and does
             // not end at 17.
             Buchung b = posting(x.standard, "10");
             b.nbdtid = 100;
             stock::lagbuchen(ctx, b);
             b.nmenge = dec("7");
             EXPECT_EQ(stock::lagbuchen(ctx, b).status, PostingStatus::Posted);
             EXPECT_EQ(x.f.stock(p), dec("7"));
             EXPECT_EQ(x.rows(lagWhere(L::lag_nbtdid), {100}), 1);
         }},
        {"a call writes the article's totals once and a parcel's amount and fields in one write", {},
         [](Fx& x, stock::StockContext& ctx) {
             namespace H = F::histuser;
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             // Counts the history rows of one record and uses them as a count of writes. The
             // parcel inserted by the fixture leaves no such row, otherwise the expected 1 after
             // the first posting would not hold.
             const auto written = [&](const char* table, qint64 id) {
                 return x.f.count(H::kTable, db::sqlText(u"{} = ? AND {} = ?", H::ctable, H::nid),
                                  {QString::fromLatin1(table), id});
             };
             Buchung b = posting(x.standard, "10");
             b.nbdtid = 700;
             b.cdetails = QStringLiteral("Regal 3");
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(written(A::kTable, p), 1);  // the amount and the details text together
             // Taken as a baseline after the first call, so that the next check measures the
             // second call alone.
             const int article = written(F::artikel::kTable, x.standard);
             b.nmenge = dec("12");  // reverses the 10 and posts 12: two changes of the stock
             EXPECT_EQ(stock::lagbuchen(ctx, b).status, PostingStatus::Posted);
             EXPECT_EQ(written(F::artikel::kTable, x.standard), article + 1);
             EXPECT_EQ(x.f.value(F::artikel::kTable, x.standard, F::artikel::art_nbestand).toDecimal(), dec("12"));
             EXPECT_EQ(x.f.stock(p), dec("12"));
         }},
        {"partial deliveries of one purchase position are reversed each on their own", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             // Two deliveries of 4 bring the parcel to 8. Posting delivery 1 again with 1 takes
             // back only its own 4, giving 8 - 4 + 1 = 5, and delivery 2 keeps its row.
             Buchung b = posting(x.standard, "4");
             b.nbdtid = 600;
             b.nteiid = 1;
             stock::lagbuchen(ctx, b);
             b.nteiid = 2;
             stock::lagbuchen(ctx, b);
             b.nteiid = 1;
             b.nmenge = dec("1");
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.stock(p), dec("5"));
             EXPECT_EQ(x.rows(lagWhere(L::lag_nbtdid), {600}), 2);
         }},
        {"reversal by purchase position and partial delivery: the delivery's rows of every sales position", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             const qint64 a = x.f.orderPosition(x.standard);
             // The first row carries the sales position and the second does not. lnorevert on the
             // second call keeps the first from being reversed, so both stand with 4 + 2 = 6. The
             // third call matches on purchase position and delivery and ignores the sales
             // position, so both rows go and 5 remains.
             Buchung b = posting(x.standard, "4");
             b.nbdtid = 700;
             b.nteiid = 1;
             b.nadtid = a;
             stock::lagbuchen(ctx, b);
             b.nadtid = 0;
             b.nmenge = dec("2");
             b.lnorevert = true;
             stock::lagbuchen(ctx, b);
             b.nmenge = dec("5");
             b.lnorevert = false;
             EXPECT_EQ(stock::lagbuchen(ctx, b).status, PostingStatus::Posted);
             EXPECT_EQ(x.f.stock(p), dec("5"));
             EXPECT_EQ(x.rows(lagWhere(L::lag_nbtdid), {700}), 1);
         }},
        {"reversal by the exact key: only the rows of that purchase position, partial delivery and sales position", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             const qint64 a = x.f.orderPosition(x.standard);
             Buchung b = posting(x.standard, "4");
             b.nbdtid = 700;
             b.nteiid = 1;
             b.nadtid = a;
             stock::lagbuchen(ctx, b);
             b.nadtid = 0;
             b.nmenge = dec("2");
             b.lnorevert = true;
             stock::lagbuchen(ctx, b);
             b.nmenge = dec("5");
             b.lnorevert = false;
             // Same rows as in the case before, 4 with the sales position and 2 without. The exact
             // key also compares the sales position, here 0, so only the 2 is reversed: 6 - 2 + 5
             // = 9.
             b.genauerSchluessel = true;
             EXPECT_EQ(stock::lagbuchen(ctx, b).status, PostingStatus::Posted);
             EXPECT_EQ(x.f.stock(p), dec("9"));
             EXPECT_EQ(x.rows(db::sqlText(u"{} = 700 AND {} = ?", L::lag_nbtdid, L::lag_nadtid), {a}), 1) << "the sales position's row stays";
             EXPECT_EQ(x.rows(db::sqlText(u"{} = 700 AND {} = 0", L::lag_nbtdid, L::lag_nadtid)), 1);
         }},
        {"reversal only: the rows of the key leave, nothing is posted", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             const qint64 a = x.f.orderPosition(x.standard);
             // Sets up 4 under delivery 1 with the sales position and 2 under delivery 2 without
             // one, 6 in all. The second call reverses nothing because its delivery number
             // differs.
             Buchung b = posting(x.standard, "4");
             b.nbdtid = 700;
             b.nteiid = 1;
             b.nadtid = a;
             stock::lagbuchen(ctx, b);
             b.nteiid = 2;
             b.nadtid = 0;
             b.nmenge = dec("2");
             stock::lagbuchen(ctx, b);
             // Asks the table directly because rows() leaves out dead rows. This count includes
             // them, and so shows that a reversal adds a row of its own and removes none.
             const int alle = x.f.db().scalar(db::sqlText(u"SELECT COUNT(*) FROM {}", L::kTable)).toInt();
             // No quantity is set. With nurStornieren the call ends after the reversal, which is
             // why the result is Posted although movementId stays 0. The 4 of delivery 1 leave the
             // parcel and the 2 of delivery 2 stay.
             Buchung storno;
             storno.nbdtid = 700;
             storno.nartid = x.standard;
             storno.nteiid = 1;
             storno.nadtid = a;
             storno.genauerSchluessel = true;
             storno.nurStornieren = true;
             const stock::PostingResult r = stock::lagbuchen(ctx, storno);
             EXPECT_EQ(r.status, PostingStatus::Posted);
             EXPECT_EQ(r.movementId, 0);
             EXPECT_EQ(x.f.stock(p), dec("2"));
             EXPECT_EQ(x.rows(lagWhere(L::lag_nbtdid), {700}), 1);
             EXPECT_EQ(x.f.db().scalar(db::sqlText(u"SELECT COUNT(*) FROM {}", L::kTable)).toInt(), alle + 1) << "the reversal row alone";
             // By the routine's own selection: every row of the purchase position.
             storno = Buchung{};
             storno.nbdtid = 700;
             storno.nartid = x.standard;
             storno.nurStornieren = true;
             // No delivery number and no exact key this time, so the row of delivery 2 is found
             // too and the last 2 leave the parcel.
             EXPECT_EQ(stock::lagbuchen(ctx, storno).status, PostingStatus::Posted);
             EXPECT_EQ(x.f.stock(p), dec("0"));
             EXPECT_EQ(x.rows(lagWhere(L::lag_nbtdid), {700}), 0);
         }},
        {"details text, production quantity and open purchase quantity follow the posting", {},
         [](Fx& x, stock::StockContext& ctx) {
             namespace R = F::artikel;
             namespace S = F::bestell;
             namespace B = F::bestelldetails;
             // Starts with 10 in art_nprod, which a receipt is expected to work off: 10 - 4 = 6
             // after the first posting.
             const qint64 prod = x.f.article(QStringLiteral("Baugruppe"), 1,
                                             {{R::art_lprod, Value(true)}, {R::art_nfert, Value(2)},
                                              {R::art_nprod, Value::numeric(dec("10"), 3)}});
             const qint64 order = x.f.insert(S::kTable, {{S::bes_nstatus, Value(0)}});
             const qint64 request = x.f.insert(S::kTable, {{S::bes_nstatus, Value(4)}});
             // Only the first position adds to the open purchase quantity, with 10 - 4 = 6. The
             // over-delivered one counts 0 and not -2, and the cancelled position and the price
             // request are skipped.
             for (auto [doc, ordered, delivered, storno] :
                  {std::tuple{order, "10", "4", false}, std::tuple{order, "3", "5", false},
                   std::tuple{order, "7", "0", true}, std::tuple{request, "9", "0", false}})
                 x.f.insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(prod)},
                                        {B::bdt_nmenge, Value::numeric(dec(ordered), 3)},
                                        {B::bdt_nmenge2, Value::numeric(dec(delivered), 3)},
                                        {B::bdt_lstorno, Value(storno)}});
             Buchung b = posting(prod, "4");
             b.nplaid = x.pA;
             b.cdetails = QStringLiteral("aus Fertigung");
             const stock::PostingResult r = stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.value(R::kTable, prod, R::art_nprod).toDecimal(), dec("6"));
             EXPECT_EQ(x.f.value(R::kTable, prod, R::art_nbestellt).toDecimal(), dec("6"));
             const qint64 p = x.f.value(L::kTable, r.movementId, L::lag_nalaid).toInt();
             EXPECT_EQ(x.f.value(A::kTable, p, A::ala_ctext).toString(), QStringLiteral("aus Fertigung"));
             // The movement keeps the stock before and after itself, here 0 and 4.
             EXPECT_EQ(x.f.value(L::kTable, r.movementId, L::lag_nbestandalt).toDecimal(), dec("0"));
             EXPECT_EQ(x.f.value(L::kTable, r.movementId, L::lag_nbestandneu).toDecimal(), dec("4"));
             // More than the 6 still in production. The field stops at 0 and does not run on to
             // -14.
             b.nmenge = dec("20");
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.value(R::kTable, prod, R::art_nprod).toDecimal(), dec("0"));
         }},
        {"FIFO issue of 7 drains March and takes 2 of April", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 march = x.f.parcel(x.fifo, x.pA, "5", kMarch);
             const qint64 april = x.f.parcel(x.fifo, x.pA, "5", kApril);
             // One call writes one movement for each parcel it touches: -5 on March, then -2 on
             // April. The result names only the last of them, so the March row has to be looked up
             // by its parcel.
             const stock::PostingResult r = stock::lagbuchen(ctx, posting(x.fifo, "-7"));
             EXPECT_EQ(x.f.stock(march), dec("0"));
             EXPECT_EQ(x.f.stock(april), dec("3"));
             EXPECT_EQ(x.rows(lagWhere(L::lag_nalaid) + db::sqlText(u" AND {} = -5", L::lag_nmenge), {march}), 1);
             EXPECT_EQ(x.f.value(L::kTable, r.movementId, L::lag_nmenge).toDecimal(), dec("-2"));
             EXPECT_EQ(x.f.value(L::kTable, r.movementId, L::lag_nalaid).toInt(), april);
             EXPECT_EQ(x.f.value(F::artikel::kTable, x.fifo, F::artikel::art_nbestand).toDecimal(), dec("3"));
         }},
        {"FIFO issue of 12 drains both and books -2 on a new parcel", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 march = x.f.parcel(x.fifo, x.pA, "5", kMarch);
             const qint64 april = x.f.parcel(x.fifo, x.pA, "5", kApril);
             // The parcels hold 10, so 2 are left over after both are drained. The issue is not
             // refused: the rest goes negative on a new parcel, which makes three movements of -5,
             // -5 and -2.
             const stock::PostingResult r = stock::lagbuchen(ctx, posting(x.fifo, "-12"));
             EXPECT_EQ(x.f.stock(march), dec("0"));
             EXPECT_EQ(x.f.stock(april), dec("0"));
             const qint64 fresh = x.f.value(L::kTable, r.movementId, L::lag_nalaid).toInt();
             EXPECT_NE(fresh, march);
             EXPECT_NE(fresh, april);
             EXPECT_EQ(x.f.stock(fresh), dec("-2"));
             EXPECT_EQ(x.rows(lagWhere(L::lag_nartid), {x.fifo}), 3);
         }},
        {"LIFO issue drains the newest parcel first", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 march = x.f.parcel(x.lifo, x.pA, "5", kMarch);
             const qint64 april = x.f.parcel(x.lifo, x.pA, "5", kApril);
             // Mirror of the FIFO case: April gives its 5 first and March the remaining 2, which
             // leaves 3.
             stock::lagbuchen(ctx, posting(x.lifo, "-7"));
             EXPECT_EQ(x.f.stock(april), dec("0"));
             EXPECT_EQ(x.f.stock(march), dec("3"));
         }},
        {"FIFO issue without lagerfifo drains the oldest parcel of any place", {},
         [](Fx& x, stock::StockContext& ctx) {
             // The older parcel lies on the other place, so age and place point to different
             // parcels. Age wins although the posting names A: B falls from 5 to 2.
             const qint64 a = x.f.parcel(x.fifo, x.pA, "5", kApril);
             const qint64 b = x.f.parcel(x.fifo, x.pB, "5", kMarch);
             Buchung bu = posting(x.fifo, "-3");
             bu.nplaid = x.pA;
             stock::lagbuchen(ctx, bu);
             EXPECT_EQ(x.f.stock(a), dec("5"));
             EXPECT_EQ(x.f.stock(b), dec("2"));
         }},
        {"lagerfifo 1: the FIFO issue only drains the posting's place",
         withSetting([](auto& s) { s.lagerfifo = true; }),
         [](Fx& x, stock::StockContext& ctx) {
             // Same parcels and same posting as in the case before, with the opposite result: the
             // setting ties the issue to A, and the older stock on B is not touched.
             const qint64 a = x.f.parcel(x.fifo, x.pA, "5", kApril);
             const qint64 b = x.f.parcel(x.fifo, x.pB, "5", kMarch);
             Buchung bu = posting(x.fifo, "-3");
             bu.nplaid = x.pA;
             stock::lagbuchen(ctx, bu);
             EXPECT_EQ(x.f.stock(a), dec("2"));
             EXPECT_EQ(x.f.stock(b), dec("5"));
         }},
        {"FIFO receipt on an existing date joins it, on a new date makes a parcel", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 march = x.f.parcel(x.fifo, x.pA, "5", kMarch);
             Buchung b = posting(x.fifo, "2");
             // For a FIFO article the date is part of what makes a parcel. The first 2 join March
             // and make it 7; the same posting dated April must not be mixed in, or the age of the
             // stock would be lost.
             b.ddatum = kMarch;
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.stock(march), dec("7"));
             b.ddatum = kApril;
             const stock::PostingResult r = stock::lagbuchen(ctx, b);
             const qint64 fresh = x.f.value(L::kTable, r.movementId, L::lag_nalaid).toInt();
             EXPECT_NE(fresh, march);
             EXPECT_EQ(x.f.value(A::kTable, fresh, A::ala_ddatum).toDate(), kApril);
             EXPECT_EQ(x.f.stock(march), dec("7"));
         }},
        {"reservation of 4 on a non-stock order and its reversal",
         withSetting([](auto& s) { s.lagernichtauftrag = true; }),
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "3");
             const qint64 pos = x.f.orderPosition(x.standard);
             // The order is not a stock order, so with this setting the 4 are reserved and not
             // booked as stock. More may be reserved than the 3 on the parcel. The movement shows
             // 0 as its quantity and carries the 4 in lag_nresmenge.
             Buchung b = posting(x.standard, "4");
             b.nadtid = pos;
             const stock::PostingResult r = stock::lagbuchen(ctx, b);
             EXPECT_EQ(r.status, PostingStatus::Posted) << r.cerror.toStdString();
             EXPECT_EQ(x.f.stock(p), dec("3"));
             EXPECT_EQ(x.f.reserved(p), dec("4"));
             EXPECT_EQ(x.f.value(L::kTable, r.movementId, L::lag_nmenge).toDecimal(), dec("0"));
             EXPECT_EQ(x.f.value(L::kTable, r.movementId, L::lag_nresmenge).toDecimal(), dec("4"));
             EXPECT_TRUE(x.f.value(L::kTable, r.movementId, L::lag_lres).toBool());
             // A quantity of 0 under the same sales position takes the earlier reservation back
             // and puts nothing in its place.
             b.nmenge = dec("0");
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.reserved(p), dec("0"));
             EXPECT_EQ(x.f.stock(p), dec("3"));
         }},
        {"stock order: the posting stays a stock posting",
         withSetting([](auto& s) { s.lagernichtauftrag = true; }),
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "3");
             Buchung b = posting(x.standard, "4");
             // The second argument of orderPosition sets fields of the order. With auf_llager set
             // the lagernichtauftrag setting has no effect, and the parcel grows to 3 + 4 = 7.
             b.nadtid = x.f.orderPosition(x.standard, {{F::auftrag::auf_llager, Value(true)}});
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.stock(p), dec("7"));
             EXPECT_EQ(x.f.reserved(p), dec("0"));
         }},
        {"width 800 against the order size 1000 x 2000 is a rest piece", {},
         [](Fx& x, stock::StockContext& ctx) {
             // The width falls short of the order size while the height matches, and one short
             // side is enough to mark the new parcel as a rest piece.
             Buchung b = posting(x.sheet, "1");
             b.nb = dec("800");
             b.nh = dec("2000");
             b.nplaid = x.pA;
             const stock::PostingResult r = stock::lagbuchen(ctx, b);
             const qint64 p = x.f.value(L::kTable, r.movementId, L::lag_nalaid).toInt();
             EXPECT_TRUE(x.f.value(A::kTable, p, A::ala_lrest).toBool());
             EXPECT_EQ(x.f.stock(p), dec("1"));
             // The parcel holds 1 but the article's total stays 0, because rest pieces are not
             // part of it.
             EXPECT_EQ(x.f.value(F::artikel::kTable, x.sheet, F::artikel::art_nbestand).toDecimal(), dec("0"));
             EXPECT_EQ(x.f.value(A::kTable, p, A::ala_ngew).toDecimal(), dec("12.80"));  // the test's calculator
         }},
        {"dimensions the article does not ask for are 0", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "1");
             Buchung b = posting(x.standard, "1");
             // The article does not use a width, so the 500 must be dropped before a parcel is
             // looked for. If it were kept, the posting would not match the existing parcel, which
             // would then stay at 1.
             b.nb = dec("500");
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.stock(p), dec("2"));
         }},
        {"a charge with trailing blanks finds its parcel", {},
         [](Fx& x, stock::StockContext& ctx) {
             // A second charge on the same place, inserted first, makes sure that the right parcel
             // is found by its charge and not by chance.
             x.f.parcel(x.standard, x.pA, "5", {}, QStringLiteral("CH-2"));
             const qint64 p = x.f.parcel(x.standard, x.pA, "5", {}, QStringLiteral("CH-1"));
             Buchung b = posting(x.standard, "-2");
             b.cser = QStringLiteral("CH-1     ");
             b.nplaid = x.pA;
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.stock(p), dec("3"));
         }},
        {"post-costed order: posted with a notice, two postings two notices", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             // The date in auf_dnk is what makes the order count as post-costed here. That does
             // not stop the posting; it only adds the notice to the result and a row to the error
             // log.
             const qint64 pos = x.f.orderPosition(x.standard, {{F::auftrag::auf_dnk, Value(QDate(2026, 5, 1))},
                                                               {F::auftrag::auf_cfaufnr, Value("AU-77")}});
             Buchung b = posting(x.standard, "3");
             b.nadtid = pos;
             // The two calls use different purchase positions. With the same number the second
             // would replace the first instead of standing beside it.
             b.nbdtid = 501;
             const stock::PostingResult r = stock::lagbuchen(ctx, b);
             EXPECT_EQ(r.status, PostingStatus::PostedWithNotice);
             // Uses the date of the database server, which may differ from that of the machine
             // running the test.
             const QString today = x.f.db().serverTime().date().toString(QStringLiteral("dd.MM.yyyy"));
             EXPECT_EQ(r.cerror, QStringLiteral("Schraube wurde am %1 auf den Auftrag AU-77 gebucht!").arg(today));
             EXPECT_EQ(x.f.stock(p), dec("3"));
             b.nbdtid = 502;
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.count(F::fehlerprotokoll::kTable), 2);
             // The log row points to its movement by the negated id: the notice for movement 12
             // carries -12.
             EXPECT_EQ(x.f.count(F::fehlerprotokoll::kTable, lagWhere(F::fehlerprotokoll::feh_nfremdid), {-r.movementId}), 1);
         }},
        {"post-costed order, article not kept on stock: two calls, one notice", {},
         [](Fx& x, stock::StockContext& ctx) {
             Buchung b = posting(x.nonStock, "3");
             // auf_lber marks the order as post-costed just as the date does in the case before.
             // As the article is not kept on stock, no movement is written, and repeating the call
             // must not repeat the notice.
             b.nadtid = x.f.orderPosition(x.nonStock, {{F::auftrag::auf_lber, Value(true)}});
             stock::lagbuchen(ctx, b);
             stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.count(F::fehlerprotokoll::kTable), 1);
             EXPECT_EQ(x.rows(), 0);
         }},
        {"prepayment lock: nothing happens", {},
         [](Fx& x, stock::StockContext& ctx) {
             qint64 order = 0;
             const qint64 p = x.f.parcel(x.standard, x.pA, "1");
             Buchung b = posting(x.standard, "3");
             const qint64 term = x.f.insert(F::skonto::kTable, {{F::skonto::sko_lvorkasse, Value(true)}});
             // Fills in the order's id, which the side record with the payment state needs, so the
             // position has to be created first. The lock needs both parts: terms that ask for
             // prepayment and a state that is still open.
             b.nadtid = x.f.orderPosition(
                 x.standard, {{F::auftrag::auf_cfaufnr, Value("AU-9")}, {F::auftrag::auf_nskonid, Value(term)}}, {}, &order);
             x.f.insert(F::auftragzusatz::kTable, {{F::auftragzusatz::afz_naufid, Value(order)},
                                                   {F::auftragzusatz::afz_nvbezahlt, Value(sales::kVorkasseOffen)}});
             const stock::PostingResult r = stock::lagbuchen(ctx, b);
             EXPECT_EQ(r.status, PostingStatus::Refused);
             EXPECT_EQ(r.cerror, QStringLiteral("Der Auftrag \"AU-9\" muss erst bezahlt werden!\rAls Zahlungsbedingung "
                                                "ist Vorkasse hinterlegt!"));
             EXPECT_EQ(x.f.stock(p), dec("1"));
             // Unlike the refusals for a missing place or article below, this one leaves no error
             // row among the movements.
             EXPECT_EQ(x.rows(), 0);
         }},
        {"no stock place: error row Kein Lagerplatz", {},
         [](Fx& x, stock::StockContext& ctx) {
             // Removes the three places Fx has just made, so not even the default place is left to
             // fall back on. The refused call still records itself: one movement with the error
             // text and 0 for both place and parcel.
             x.f.db().exec(db::sqlText(u"DELETE FROM {}", F::lagerplatz::kTable));
             const stock::PostingResult r = stock::lagbuchen(ctx, posting(x.standard, "3"));
             EXPECT_EQ(r.status, PostingStatus::Refused);
             EXPECT_EQ(r.cerror, QStringLiteral("Kein Lagerplatz"));
             EXPECT_EQ(x.rows(db::sqlText(u"{} = 'Kein Lagerplatz' AND {} = 0 AND {} = 0", L::lag_cerror, L::lag_nplatz,
                                          L::lag_nalaid)),
                       1);
             EXPECT_EQ(x.f.count(A::kTable), 0);
         }},
        {"no article and an unknown article: their error rows", {},
         [](Fx& x, stock::StockContext& ctx) {
             // Both calls are refused, and each leaves an error row. The id 999999 stands for an
             // article that does not exist.
             EXPECT_EQ(stock::lagbuchen(ctx, posting(0, "3")).cerror, QStringLiteral("kein Artikel eingegeben"));
             EXPECT_EQ(stock::lagbuchen(ctx, posting(999999, "3")).cerror, QStringLiteral("Artikel nicht gefunden"));
             EXPECT_EQ(x.rows(db::sqlText(u"{} <> ''", L::lag_cerror)), 2);
             EXPECT_EQ(x.f.count(A::kTable), 0);
         }},
        {"a fixed parcel of another article: a parcel of its own", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 other = x.f.parcel(x.fifo, x.pA, "5");
             Buchung b = posting(x.standard, "2");
             // nalaid2 asks for a certain parcel, but this one belongs to the FIFO article. The
             // request is ignored, or stock of two articles would mix on one parcel; the 2 go to a
             // new parcel of the right article.
             b.nalaid2 = other;
             b.nplaid = x.pB;
             const stock::PostingResult r = stock::lagbuchen(ctx, b);
             EXPECT_EQ(x.f.stock(other), dec("5"));
             const qint64 own = x.f.value(L::kTable, r.movementId, L::lag_nalaid).toInt();
             EXPECT_EQ(x.f.value(A::kTable, own, A::ala_nartid).toInt(), x.standard);
             EXPECT_EQ(x.f.stock(own), dec("2"));
         }},
        {"article no longer kept on stock: the earlier posting is still reversed on its parcel", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             Buchung b = posting(x.standard, "10");
             b.nbdtid = 200;
             stock::lagbuchen(ctx, b);
             // Changed directly in the table between the two calls, so the first posting was made
             // while the article was still kept on stock.
             x.f.db().exec(db::sqlText(u"UPDATE {} SET {} = %1 WHERE {} = ?", F::artikel::kTable, F::artikel::art_llager,
                                       F::artikel::art_nid)
                               .arg(x.f.db().falseLiteral()),
                           {x.standard});
             b.nmenge = dec("5");
             // The reversal comes before the check that turns the new quantity away, and it stays
             // in force: the 10 are taken back and the 5 are not posted.
             EXPECT_EQ(stock::lagbuchen(ctx, b).cerror, QStringLiteral("Kein Lagerteil"));
             EXPECT_EQ(x.f.stock(p), dec("0"));
             EXPECT_EQ(x.rows(lagWhere(L::lag_nbtdid), {200}), 0);
         }},
        {"an earlier posting whose parcel is gone: the call rolls back", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 p = x.f.parcel(x.standard, x.pA, "0");
             Buchung b = posting(x.standard, "10");
             b.nbdtid = 300;
             stock::lagbuchen(ctx, b);
             // The %1 is left open because the statement is used twice, first with true to delete
             // the parcel and at the end with false to bring it back. Without the second use the
             // movement would have no live parcel and the check after the case would fail.
             const QString mark = db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", A::kTable, A::ala_nid);
             x.f.db().exec(mark.arg(x.f.db().trueLiteral()), {p});
             b.nmenge = dec("4");
             const stock::PostingResult r = stock::lagbuchen(ctx, b);
             EXPECT_EQ(r.status, PostingStatus::Refused);
             EXPECT_TRUE(r.cerror.startsWith(QStringLiteral("Frühere Buchungen der Position können nicht storniert")));
             // The old movement must stay live. Had it been reversed without its parcel, the 10
             // would be gone from the movements but not from the parcel.
             EXPECT_EQ(x.rows(lagWhere(L::lag_nbtdid), {300}), 1);
             EXPECT_EQ(x.f.count(A::kTable, lagWhere(A::ala_nartid), {x.standard}), 0);
             // the parcel back: the records are as before the refused call
             x.f.db().exec(mark.arg(x.f.db().falseLiteral()), {p});
         }},
        {"a failure after draining rolls the drained parcels back", {},
         [](Fx& x, stock::StockContext& ctx) {
             const qint64 march = x.f.parcel(x.fifo, x.pA, "5", kMarch);
             const qint64 april = x.f.parcel(x.fifo, x.pA, "5", kApril);
             // Makes the posting fail in the middle: the weight is asked for only after parcels
             // have been drained. The exception does not reach the test, since lagbuchen turns it
             // into a refusal. The 5 taken from March and the 2 from April must both be back
             // afterwards.
             stock::setUnitWeight([](const stock::UnitWeightQuery&) -> std::optional<db::Decimal> {
                 throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Testfehler"));
             });
             const stock::PostingResult r = stock::lagbuchen(ctx, posting(x.fifo, "-7"));
             EXPECT_EQ(r.status, PostingStatus::Refused);
             EXPECT_EQ(x.f.stock(march), dec("5"));
             EXPECT_EQ(x.f.stock(april), dec("5"));
             EXPECT_EQ(x.rows(), 0);
         }},
    };
}

// Replaces the real calculator with a sum that can be checked by hand. Sizes are in millimetres,
// hence the division by 1,000,000: 800 x 2000 x 8 / 1,000,000 = 12.8, the weight expected for the
// rest piece.
std::optional<db::Decimal> testWeight(const stock::UnitWeightQuery& q) {
    // 8 kg per m² of the parcel's area, 1 without area
    if (q.width.isZero() || q.length.isZero())
        return db::Decimal(1);
    return *db::Decimal::div(*db::Decimal::mul(*db::Decimal::mul(q.width, q.length), db::Decimal(8)),
                             db::Decimal(1000000));
}

// Holds no data of its own; it looks after the services registered for the whole process. Postings
// on a sales position need the prepayment check that SetUp registers, and since SetUp runs before
// each test, a test may remove the check without affecting the next one.
class LagBuchenTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        sales::registerDocumentServices();
    }
    void TearDown() override {
        stock::setPrepaymentLock({});
        stock::setUnitWeight({});
    }
};

}  // namespace

TEST_P(LagBuchenTest, EdgeCasesKeepTheRecordsConsistent) {
    // Expectations inside a case do not stop the loop, so one run shows every failing case, each
    // with its name from the trace.
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Set anew in each round because one of the cases puts a throwing function in its place.
        stock::setUnitWeight(testWeight);
        StockTenant& tenant = StockTenant::forEngine(GetParam());
        Fx x(tenant.db());
        stock::StockContext ctx = stockContext(tenant.db(), c.settings);
        c.run(x, ctx);
        // Runs after refused postings too, so a refusal that left half of its changes behind is
        // caught here even if the case did not look for it.
        for (qint64 article : x.articles())
            EXPECT_EQ(stock::checkStockInvariants(tenant.db(), article).join(QStringLiteral("; ")).toStdString(), "")
                << "article " << article;
    }
}

TEST_P(LagBuchenTest, WithoutPrepaymentCheckAPostingOnASalesPositionIsRefused) {
    // Takes out the check that SetUp has just registered. A missing check must block the posting:
    // without it nobody could tell whether the order still has to be paid.
    stock::setPrepaymentLock({});
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    Fx x(tenant.db());
    stock::StockContext ctx = stockContext(tenant.db());
    Buchung b = posting(x.standard, "1");
    b.nadtid = x.f.orderPosition(x.standard);
    const stock::PostingResult r = stock::lagbuchen(ctx, b);
    EXPECT_EQ(r.status, PostingStatus::Refused);
    EXPECT_EQ(r.cerror, QStringLiteral("Vorkassenprüfung nicht verfügbar"));
    EXPECT_EQ(x.rows(), 0);
    // A posting without a sales position has no order to be paid, so it goes through even without
    // the check.
    EXPECT_EQ(stock::lagbuchen(ctx, posting(x.standard, "1")).status, PostingStatus::Posted);
}

// The registered prepayment check on a delivery note's position: an open prepayment refuses
// the posting with the routine's own message and leaves nothing; a prepayment paid on the note
// or on the order it was made from lets it through.
TEST_P(LagBuchenTest, ThePrepaymentOfADeliveryNoteDecidesItsPosting) {
    namespace O = F::auftrag;
    namespace Z = F::auftragzusatz;
    // One payment situation: the states of the delivery note and of its order, and whether the
    // posting is then expected to go through.
    struct Fall {
        const char* name;
        int lieferschein, auftrag;  // afz_nvbezahlt; 0 = no side record
        bool gebucht;
    };
    const Fall faelle[] = {
        {"prepayment open", sales::kVorkasseOffen, sales::kVorkasseOffen, false},
        {"paid on the delivery note", sales::kVorkasseBezahlt, 0, true},
        {"paid on the order", sales::kVorkasseOffen, sales::kVorkasseBezahlt, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        StockTenant& tenant = StockTenant::forEngine(GetParam());
        Fx x(tenant.db());
        stock::StockContext ctx = stockContext(tenant.db());
        const qint64 p = x.f.parcel(x.standard, x.pA, "5");
        const qint64 term = x.f.insert(F::skonto::kTable, {{F::skonto::sko_lvorkasse, Value(true)}});
        // The order has to exist before the delivery note, which refers to it through auf_ndach.
        // That link is how a payment recorded on the order can release the note.
        const qint64 auftrag =
            x.f.insert(O::kTable, {{O::auf_nstatus, Value(11)}, {O::auf_cfaufnr, Value("AU-1")}, {O::auf_nskonid, Value(term)}});
        // The number is stored with blanks around it, while the message below is expected to show
        // it without them.
        const qint64 lieferschein = x.f.insert(O::kTable, {{O::auf_nstatus, Value(14)},
                                                            {O::auf_cfaufnr, Value(" LS-1 ")},
                                                            {O::auf_nskonid, Value(term)},
                                                            {O::auf_ndach, Value(auftrag)}});
        // A state of 0 writes no record at all, so the second situation also covers an order that
        // has no payment information.
        for (const auto& [beleg, stand] : {std::pair{lieferschein, f.lieferschein}, std::pair{auftrag, f.auftrag}})
            if (stand != 0)
                x.f.insert(Z::kTable, {{Z::afz_naufid, Value(beleg)}, {Z::afz_nvbezahlt, Value(stand)}});
        // An issue of 2 from the 5 on the parcel: 3 remain if it is let through, and 5 if it is
        // refused.
        Buchung b = posting(x.standard, "-2");
        b.nplaid = x.pA;
        b.nadtid = x.f.insert(F::auftragdetail::kTable, {{F::auftragdetail::adt_naufid, Value(lieferschein)},
                                                        {F::auftragdetail::adt_nartid2, Value(x.standard)},
                                                        {F::auftragdetail::adt_npos, Value("1")}});
        const stock::PostingResult r = stock::lagbuchen(ctx, b);
        if (f.gebucht) {
            EXPECT_EQ(r.status, PostingStatus::Posted) << r.cerror.toStdString();
            EXPECT_EQ(x.f.stock(p), dec("3"));
            EXPECT_EQ(x.rows(), 1);
        } else {
            EXPECT_EQ(r.status, PostingStatus::Refused);
            EXPECT_EQ(r.cerror, QStringLiteral("Der Auftrag \"LS-1\" muss erst bezahlt werden!\rAls Zahlungsbedingung "
                                               "ist Vorkasse hinterlegt!"));
            EXPECT_EQ(x.f.stock(p), dec("5"));
            EXPECT_EQ(x.rows(), 0);
        }
    }
}

TEST_P(LagBuchenTest, WithoutPurchasingTheRequirementIsOnlyLogged) {
    // The log goes to a directory of this test's own, so the text found at the end can only come
    // from this run. The location has to be set before the call that writes to it.
    QTemporaryDir logs;
    frame::setErrorLogLocation(logs.path(), QStringLiteral("test"));
    stock::setPurchaseRequirement({});
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    // With no calculation registered the call must neither throw nor fail; the log line is its
    // only visible effect.
    stock::bestellbedarfberechnen(tenant.db(), 1);
    // The log's path depends on the year, so it is worked out in the same way for reading.
    QFile log(frame::errorLogPath(QDate::currentDate().year(), QStringLiteral("test")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Bestellbedarf nicht verfügbar")));
}

TEST_P(LagBuchenTest, WithoutQuantityCalculatorTheWeightIsLeftAndTheLogSaysSo) {
    QTemporaryDir logs;
    frame::setErrorLogLocation(logs.path(), QStringLiteral("test"));
    stock::setUnitWeight({});
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    Fx x(tenant.db());
    stock::StockContext ctx = stockContext(tenant.db());
    // Starts with a weight of 3.5 so that an untouched value can be told from one reset to 0 or
    // recalculated. Unlike the missing prepayment check, a missing calculator does not stop the
    // posting.
    const qint64 p = x.f.parcel(x.standard, x.pA, "1", {}, {}, {{A::ala_ngew, Value::numeric(dec("3.5"), 2)}});
    EXPECT_EQ(stock::lagbuchen(ctx, posting(x.standard, "1")).status, PostingStatus::Posted);
    EXPECT_EQ(x.f.value(A::kTable, p, A::ala_ngew).toDecimal(), dec("3.5"));
    QFile log(frame::errorLogPath(QDate::currentDate().year(), QStringLiteral("test")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Mengenberechnung nicht verfügbar")));
}

INSTANTIATE_TEST_SUITE_P(Engines, LagBuchenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
