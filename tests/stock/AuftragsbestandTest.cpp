// Open-order quantities of one article from its positions, one table of cases on each engine.
#include "frame/core/AppEvents.h"
#include "platform/db/DataSession.h"
#include "stock/Auftragsbestaende.h"
#include "stock/Auftragsbestand.h"
#include "stock/PurchaseRequirement.h"
#include "schema/Fields.h"
#include "tests/stock/StockFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace R = F::artikel;
namespace D = F::auftragdetail;
namespace O = F::auftrag;

namespace {

// Returns a plain list of field values, so a case can append further fields with push_back before
// the position is inserted.
stock::FieldValues qty(const char* ordered, const char* delivered) {
    return {{D::adt_nmenge, Value::numeric(dec(ordered), 3)}, {D::adt_ngeliefert, Value::numeric(dec(delivered), 3)}};
}

// One row of the table. setUp receives an article that already exists and adds the orders around
// it; the three texts are the values expected on the article after the recomputation, in the order
// naufbest, nprod, nprodbedarf.
struct Case {
    const char* name;
    stock::OpenOrderSettings settings;
    std::function<void(StockFixture&, qint64 article)> setUp;
    const char* naufbest;
    // The test stores 4 in art_nprod beforehand, so a row that keeps this default expects the
    // recomputation to overwrite the 4 with 0.
    const char* nprod = "0";
    const char* nprodbedarf = "0";
};

// Starts from the default settings and lets the callback change single ones, so that a row can
// state its settings in the middle of an initializer list.
stock::OpenOrderSettings with(std::function<void(stock::OpenOrderSettings&)> set) {
    stock::OpenOrderSettings s;
    set(s);
    return s;
}

std::vector<Case> cases() {
    return {
        {"10 ordered, 4 delivered", {}, [](StockFixture& f, qint64 a) { f.orderPosition(a, {}, qty("10", "4")); }, "6"},
        {"12 delivered of 10", {}, [](StockFixture& f, qint64 a) { f.orderPosition(a, {}, qty("10", "12")); }, "-2"},
        {"the calculation article counts as well", {},
         [](StockFixture& f, qint64 a) {
             // The article stands in adt_nartid while adt_nartid2 is set to 0; the position must
             // be found all the same and give 5 - 0 = 5.
             stock::FieldValues p = qty("5", "0");
             p.push_back({D::adt_nartid2, Value(0)});
             p.push_back({D::adt_nartid, Value(a)});
             f.orderPosition(a, {}, p);
         },
         "5"},
        {"Kein Bestellvorschlag does not count", {},
         [](StockFixture& f, qint64 a) {
             // The flag is kept in a row of its own that refers to the position, so the position
             // is inserted first. Its 10 drop out and the 2 of the next position remain; counting
             // both would give 12.
             const qint64 pos = f.orderPosition(a, {}, qty("10", "0"));
             f.insert(F::adtzusatz::kTable, {{F::adtzusatz::adz_nadtid, Value(pos)},
                                             {F::adtzusatz::adz_lkeinvorschlag, Value(true)}});
             f.orderPosition(a, {}, qty("2", "0"));
         },
         "2"},
        {"cancelled, done, revision orders and offers do not count", {},
         [](StockFixture& f, qint64 a) {
             // The excluded quantities are the powers of two 1, 2, 4, 8 and 16. On top of the 3
             // that count, any excess therefore names what slipped in: a result of 11 would be 3 +
             // 8, the order with auf_nstatus 10.
             f.orderPosition(a, {{O::auf_lstorno, Value(true)}}, qty("1", "0"));
             f.orderPosition(a, {{O::auf_lber, Value(true)}}, qty("2", "0"));
             f.orderPosition(a, {{O::auf_lrev, Value(true)}}, qty("4", "0"));
             f.orderPosition(a, {{O::auf_nstatus, Value(10)}}, qty("8", "0"));
             // Here the position itself is cancelled while its order is not, unlike the first line
             // of this case.
             stock::FieldValues cancelled = qty("16", "0");
             cancelled.push_back({D::adt_lstorno, Value(true)});
             f.orderPosition(a, {}, cancelled);
             f.orderPosition(a, {}, qty("3", "0"));
         },
         "3"},
        {"production orders count as in production", {},
         [](StockFixture& f, qint64 a) {
             // Production is reduced by what is already made, 9 - 2 = 7 in art_nprod, and the
             // plain order's 1 goes to art_naufbest; neither quantity may appear in the other
             // field.
             stock::FieldValues p = qty("9", "0");
             p.push_back({D::adt_ngefertigt, Value::numeric(dec("2"), 3)});
             f.orderPosition(a, {{O::auf_lprod, Value(true)}}, p);
             f.orderPosition(a, {}, qty("1", "0"));
         },
         "1", "7"},
        {"lagernichtauftrag: 0 whatever the orders hold, production as stored",
         with([](auto& s) { s.lagernichtauftrag = true; }),
         [](StockFixture& f, qint64 a) {
             // The 10 open pieces are ignored, and the production order's 9 do not replace the 4
             // stored before the run.
             f.orderPosition(a, {}, qty("10", "0"));
             f.orderPosition(a, {{O::auf_lprod, Value(true)}}, qty("9", "0"));
         },
         "0", "4"},
        {"lager1stufig: only first-level positions", with([](auto& s) { s.lager1stufig = true; }),
         [](StockFixture& f, qint64 a) {
             f.orderPosition(a, {}, qty("10", "0"));
             // A position number with a dot, 1.1, lies below the first level; were it counted, the
             // result would be 15.
             stock::FieldValues sub = qty("5", "0");
             sub.push_back({D::adt_npos, Value("1.1")});
             f.orderPosition(a, {}, sub);
         },
         "10"},
        {"call-off frame: its single call-offs count", {},
         [](StockFixture& f, qint64 a) {
             // orderPosition hands back the id of the order it created, and the call-off refers to
             // that id in auf_ndach. The frame's 10 must not be added to the call-off's 3, or the
             // same goods would count twice.
             qint64 frame = 0;
             f.orderPosition(a, {{O::auf_labruf, Value(true)}}, qty("10", "0"), &frame);
             f.orderPosition(a, {{O::auf_ndach, Value(frame)}}, qty("3", "0"));
         },
         "3"},
        {"Abrufaufträge statt Abrufe: the frame counts, not its call-offs",
         with([](auto& s) { s.abrufauftraegeStattAbrufe = true; }),
         [](StockFixture& f, qint64 a) {
             // The same two orders as in the case before; the setting alone turns the result from
             // 3 into 10.
             qint64 frame = 0;
             f.orderPosition(a, {{O::auf_labruf, Value(true)}}, qty("10", "0"), &frame);
             f.orderPosition(a, {{O::auf_ndach, Value(frame)}}, qty("3", "0"));
         },
         "10"},
        {"bill-of-material demand of bound positions", with([](auto& s) { s.optimierungMengeAendern = false; }),
         [](StockFixture& f, qint64 a) {
             namespace S = F::stueckliste;
             // The article under test is not ordered itself. It is a part of this owner, whose
             // position of 10 asks for 10 × 2 × 1.5 = 30 of it.
             const qint64 owner = f.article(QStringLiteral("Baugruppe"));
             const qint64 pos = f.orderPosition(owner, {}, qty("10", "0"));
             // Article and position refer to each other: the position needs the owner's id to be
             // inserted, so the owner can be bound to it only afterwards.
             f.db().exec(QStringLiteral("UPDATE artikel SET art_nadtid = ? WHERE art_nid = ?"), {pos, owner});
             f.insert(S::kTable, {{S::stu_nartid, Value(owner)}, {S::stu_nuartid, Value(a)},
                                  {S::stu_nmenge, Value::numeric(dec("2"), 3)},
                                  {S::stu_nmenge2, Value::numeric(dec("1.5"), 3)}});
         },
         "30"},
        {"revised production: the production requirement", with([](auto& s) { s.aenderungenProduktion = true; }),
         [](StockFixture& f, qint64 a) {
             // Ordered and delivered are both 0, so the expected 5 can come only from
             // adt_nprodmenge, and it belongs in art_nprodbedarf, not in art_nprod.
             stock::FieldValues p = qty("0", "0");
             p.push_back({D::adt_nprodmenge, Value::numeric(dec("5"), 3)});
             p.push_back({D::adt_lprodstu, Value(true)});
             f.orderPosition(a, {{O::auf_lprod, Value(true)}}, p);
         },
         "0", "0", "5"},
    };
}

class AuftragsbestandTest : public ::testing::TestWithParam<db::Engine> {};

}  // namespace

TEST_P(AuftragsbestandTest, OpenOrderQuantities) {
    std::vector<qint64> requirementAsked;
    // Replaces the purchase requirement by a recorder, which shows for which articles the
    // recomputation asks for it.
    stock::setPurchaseRequirement([&](db::Database&, qint64 id) { requirementAsked.push_back(id); });
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        StockTenant& tenant = StockTenant::forEngine(GetParam());
        StockFixture f(tenant.db());
        // The stored 4 tells apart a field that was recomputed, which becomes 0 or 7, from one
        // that was left alone.
        const qint64 a = f.article(QStringLiteral("Profil"), 1, {{R::art_nprod, Value::numeric(dec("4"), 3)}});
        c.setUp(f, a);
        stock::auftragsbestand(tenant.db(), 7, c.settings, a);
        EXPECT_EQ(f.value(R::kTable, a, R::art_naufbest).toDecimal(), dec(c.naufbest));
        EXPECT_EQ(f.value(R::kTable, a, R::art_nprod).toDecimal(), dec(c.nprod));
        EXPECT_EQ(f.value(R::kTable, a, R::art_nprodbedarf).toDecimal(), dec(c.nprodbedarf));
        // the purchase requirement follows in the revised production only
        EXPECT_EQ(requirementAsked, c.settings.aenderungenProduktion ? std::vector<qint64>{a} : std::vector<qint64>{});
        // Emptied so that the next case is compared with its own calls only.
        requirementAsked.clear();
    }
    // The hook refers to requirementAsked, a local of this test, so it has to be removed before
    // the test returns.
    stock::setPurchaseRequirement({});
}

// Both outcomes differ from the usual rule: the 10 open pieces do not count and the stored 5
// becomes 0, while art_nreserviert keeps its 2 although no stock request exists.
TEST_P(AuftragsbestandTest, AnArticleAskingForALengthGetsZeroAndKeepsItsReservedQuantity) {
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    const qint64 a = f.article(QStringLiteral("Rohr"), 1,
                               {{R::art_lhoch, Value(true)},
                                {R::art_naufbest, Value::numeric(dec("5"), 3)},
                                {R::art_nreserviert, Value::numeric(dec("2"), 3)}});
    f.orderPosition(a, {}, qty("10", "0"));
    stock::auftragsbestand(tenant.db(), 7, {}, a);
    EXPECT_EQ(f.value(R::kTable, a, R::art_naufbest).toDecimal(), dec("0"));
    EXPECT_EQ(f.value(R::kTable, a, R::art_nreserviert).toDecimal(), dec("2"));
}

// Of the four lines only the 6 may count. The 1 is a cancelled line, the 2 belongs to a finished
// request and the 3 to a document with status 0 instead of 4; all of them together would give 12.
TEST_P(AuftragsbestandTest, OpenStockRequestsAreTheReservedQuantity) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    const qint64 a = f.article(QStringLiteral("Mutter"));
    const qint64 request = f.insert(S::kTable, {{S::bes_nstatus, Value(4)}});
    const qint64 done = f.insert(S::kTable, {{S::bes_nstatus, Value(4)}, {S::bes_lerledigt, Value(true)}});
    const qint64 order = f.insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    for (auto [doc, amount, storno] : {std::tuple{request, "6", false}, std::tuple{request, "1", true},
                                       std::tuple{done, "2", false}, std::tuple{order, "3", false}})
        f.insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(a)},
                             {B::bdt_nmenge, Value::numeric(dec(amount), 3)}, {B::bdt_lstorno, Value(storno)}});
    stock::auftragsbestand(tenant.db(), 7, {}, a);
    EXPECT_EQ(f.value(R::kTable, a, R::art_nreserviert).toDecimal(), dec("6"));
}

TEST_P(AuftragsbestandTest, WithLinfoTheCountedPositionsAreListedAndNothingChanges) {
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    // A normal run would replace the 99 with 10 - 4 = 6, so a 99 at the end shows that the result
    // was not stored.
    const qint64 a = f.article(QStringLiteral("Winkel"), 1, {{R::art_naufbest, Value::numeric(dec("99"), 3)}});
    const qint64 pos = f.orderPosition(a, {}, qty("10", "4"));
    f.orderPosition(a, {{O::auf_lber, Value(true)}}, qty("1", "0"));
    // Comparing the row version as well catches a write that would leave the checked quantity as
    // it was.
    const qint64 version = tenant.db().scalar(QStringLiteral("SELECT row_version FROM artikel WHERE art_nid = ?"), {a}).toLongLong();
    const std::vector<stock::CountedPosition> rows = stock::auftragsbestand(tenant.db(), 7, {}, a, false, true);
    // Has to be an ASSERT: rows[0] is read next and must exist. The position of the finished order
    // may not be listed.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].adtId, pos);
    // The list carries the ordered quantity, not the open 6.
    EXPECT_EQ(rows[0].nmenge, dec("10"));
    EXPECT_EQ(f.value(R::kTable, a, R::art_naufbest).toDecimal(), dec("99"));
    EXPECT_EQ(tenant.db().scalar(QStringLiteral("SELECT row_version FROM artikel WHERE art_nid = ?"), {a}).toLongLong(),
              version);
}

// The stock group's run: only stock articles that are purchased and bound to no position, in
// key order, each told before it is recomputed; a stop ends the run; without purchasing's
// ordered quantity the status line says so once.
TEST_P(AuftragsbestandTest, TheStockGroupRunRecomputesThePurchasedStockArticles) {
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    const Value bestellt(true);
    // These two are the only articles that meet all conditions. Each of the next three fails
    // exactly one: not purchased, not kept on stock, or bound to a position.
    const qint64 a = f.article(QStringLiteral("Schraube"), 1, {{R::art_lbestell, bestellt}});
    const qint64 b = f.article(QStringLiteral("Mutter"), 1, {{R::art_lbestell, bestellt}});
    const qint64 ohneEinkauf = f.article(QStringLiteral("Eigenteil"));
    const qint64 ohneLager = f.article(QStringLiteral("Dienst"), 1, {{R::art_lbestell, bestellt}, {R::art_llager, Value(false)}});
    const qint64 gebunden = f.article(QStringLiteral("Kalkulation"), 1, {{R::art_lbestell, bestellt}});
    // Every article gets the same 5 - 1 = 4 open pieces, so a 0 at the end means that the run
    // passed the article over, not that it had no orders.
    for (qint64 art : {a, b, ohneEinkauf, ohneLager, gebunden})
        f.orderPosition(art, {}, qty("5", "1"));
    tenant.db().exec(QStringLiteral("UPDATE artikel SET art_nadtid = 77 WHERE art_nid = ?"), {gebunden});
    QStringList status;
    // Serves as the connection's context object. It is declared after status and so destroyed
    // before it, which cuts the connection before the list the lambda writes to is gone.
    QObject receiver;
    QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, &receiver, [&](const QString& text) { status << text; });
    // The hint is told only once, so what earlier tests in this process have already told must be
    // forgotten, or the status list would stay empty.
    frame::forgetStatusTextsTold();
    db::DataSession session(tenant.db());
    QStringList gehoert;
    EXPECT_EQ(stock::auftragsbestaende(session, {},
                                          [&](int nummer, int anzahl, const QString& name) {
                                              // Number and total are recorded with the name, which
                                              // also proves that the total of 2 is known before
                                              // the first article is recomputed.
                                              gehoert << QStringLiteral("%1/%2 %3").arg(nummer).arg(anzahl).arg(name);
                                              return true;
                                          }),
              2);
    EXPECT_EQ(gehoert, (QStringList{QStringLiteral("1/2 Schraube"), QStringLiteral("2/2 Mutter")}));
    for (qint64 art : {a, b})
        EXPECT_EQ(f.value(R::kTable, art, R::art_naufbest).toDecimal(), dec("4"));
    for (qint64 art : {ohneEinkauf, ohneLager, gebunden})
        EXPECT_EQ(f.value(R::kTable, art, R::art_naufbest).toDecimal(), dec("0"));
    // Two articles were recomputed, yet the hint appears once.
    EXPECT_EQ(status, QStringList{QStringLiteral("Die Bestellmenge kann ohne den Einkauf nicht aktualisiert werden.")});

    // Clears the results of the first run, so that a 4 found below stems from the second.
    tenant.db().exec(QStringLiteral("UPDATE artikel SET art_naufbest = 0"));
    // The callback refuses at number 2. It is asked before the article is recomputed, so the first
    // gets its 4, the second keeps 0, and the returned count is 1.
    EXPECT_EQ(stock::auftragsbestaende(session, {}, [](int nummer, int, const QString&) { return nummer < 2; }), 1);
    EXPECT_EQ(f.value(R::kTable, a, R::art_naufbest).toDecimal(), dec("4"));
    EXPECT_EQ(f.value(R::kTable, b, R::art_naufbest).toDecimal(), dec("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AuftragsbestandTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
