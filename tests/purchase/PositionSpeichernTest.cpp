// OK of the purchase position: checks, link spread and the stock postings that replace the
// earlier ones of the position.
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/PositionBuchungen.h"
#include "purchase/PositionSpeichern.h"
#include "purchase/Registration.h"
#include "sales/documents/Registration.h"
#include "stock/PrepaymentLock.h"
#include "stock/Registration.h"
#include "stock/StockInvariants.h"
#include "stock/UnitWeight.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include "schema/Fields.h"

#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace M = F::lagerbewegungen;

namespace {

// Table and field names are C strings, while sessions and cursors take QString.
QString n(const char* name) { return QString::fromUtf8(name); }

// The table below fills this by position, so a field added or moved here shifts the values in its
// rows.
struct Fall {
    const char* name;
    // Goes into the document's status; the cases use 0 for an order, 1 for a price request and 4
    // for a stock request.
    int kind = 0;
    bool direkt = false, lagerLieferant = false;
    // What may be posted is the delivered less the claimed quantity.
    const char *geliefert = "10", *reklamiert = "0";
    std::vector<const char*> links;  // shares
    int serien = 0;
    std::vector<const char*> teile;  // partial deliveries
    // Null means both saves run with the same claimed quantity.
    const char* vorherReklamiert = nullptr;  // saved once before with this claimed quantity
    std::vector<const char*> buchungen;      // live movements of the position, in key order
};

class PositionSpeichernTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The services are registered before a position is saved, since the save relies on hooks from
    // stock, sales and purchase. The article starts with a parcel of 50, so postings that take
    // goods out have stock to draw on.
    void SetUp() override {
        stock::registerStockServices();
        sales::registerDocumentServices();
        purchase::registerPurchaseServices();
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
        place_ = f_->place(QStringLiteral("Hauptlager"), true);
        article_ = f_->article(QStringLiteral("Blech 2mm"));
        f_->parcel(article_, place_, "50");
    }
    // The unit weight and prepayment hooks are set through free functions and would outlast the
    // fixture, so they are emptied here.
    void TearDown() override {
        stock::setUnitWeight({});
        stock::setPrepaymentLock({});
    }
    // Opens a new session for each call, so the save starts from stored values as a newly opened
    // position would. Just the position is loaded and made current; links, serial numbers and
    // partial deliveries are left for the save to find.
    bool speichern(qint64 pos, bool preisGeaendert = false) {
        db::DataSession session(tenant_->db());
        session.openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::bdt_nid), pos)).first();
        stock::StockContext context{&tenant_->db(), 1, {}, {}};
        return purchase::positionSpeichern(session, context, preisGeaendert);
    }
    // Writes one field of the stored position directly, without the checks and postings of a save.
    // Tests use it to change the starting point between two saves.
    void setzen(qint64 pos, const char* field, const Value& v) {
        db::DataSession s(tenant_->db());
        stock::updateRow(s, B::kTable, B::bdt_nid, pos, {{field, v}});
    }
    std::vector<db::Decimal> buchungen(qint64 pos) {
        std::vector<db::Decimal> out;
        // Filled in two steps: sqlText replaces the braces with names, then arg puts the engine's
        // false literal at %1. Deleted movements are left out, so postings replaced by a later
        // save do not appear, and key order makes the result comparable by index.
        QSqlQuery q = tenant_->db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", M::lag_nmenge,
                                                     M::kTable, M::lag_nbtdid, M::lag_nid)
                                             .arg(tenant_->db().falseLiteral()),
                                         {pos});
        while (q.next())
            out.push_back(stock::toDecimal(q.value(0)));
        return out;
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    qint64 place_ = 0, article_ = 0;
};

}  // namespace

// Every case is saved twice, then the live movements are compared one by one, the article's stock
// against their sum, and the stock invariants are checked. A save that added postings instead of
// replacing them would fail on the count.
TEST_P(PositionSpeichernTest, PostingsOfTheUsableDeliveredQuantity) {
    // Usable goods go to the links in order and the rest is posted without a link: 12 over 5 and 5
    // gives 5, 5 and 2, and 10 less 3 claimed over 6 and 6 gives 6 and 1. Partial deliveries are
    // cut at the same borders: 3 and 4 against a link of 5 gives 3 and 2 for the link, then 2
    // beyond it. Stock requests and stock suppliers post negative quantities, while direct
    // deliveries and price requests post nothing.
    const Fall faelle[] = {
        {"delivered 10, claimed 2", 0, false, false, "10", "2", {}, 0, {}, nullptr, {"8"}},
        {"shares 6 and 4", 0, false, false, "10", "0", {"6", "6"}, 0, {}, nullptr, {"6", "4"}},
        {"shares 6 and 4 with 3 claimed", 0, false, false, "10", "3", {"6", "6"}, 0, {}, nullptr, {"6", "1"}},
        {"delivered 12, links 5 + 5", 0, false, false, "12", "0", {"5", "5"}, 0, {}, nullptr, {"5", "5", "2"}},
        {"all claimed after a receipt", 0, false, false, "10", "10", {}, 0, {}, "0", {}},
        {"stock request", 4, false, false, "4", "0", {}, 0, {}, nullptr, {"-4"}},
        {"stock supplier", 0, false, true, "4", "0", {}, 0, {}, nullptr, {"-4"}},
        {"three serial numbers", 0, false, false, "3", "0", {}, 3, {}, nullptr, {"1", "1", "1"}},
        {"direct delivery", 0, true, false, "10", "0", {}, 0, {}, nullptr, {}},
        {"price request", 1, false, false, "10", "0", {}, 0, {}, nullptr, {}},
        {"partial deliveries", 0, false, false, "7", "0", {}, 0, {"3", "4"}, nullptr, {"3", "4"}},
        {"partial deliveries and a link of 5", 0, false, false, "7", "0", {"5"}, 0, {"3", "4"}, nullptr, {"3", "2", "2"}},
    };
    namespace D = F::adresse;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Supplier, document and position are new for each case, but the article is shared, so its
        // stock carries on from case to case.
        const qint64 supplier = f_->insert(D::kTable, {{D::adr_cname, Value("Lieferant")}, {D::adr_llager, Value(fall.lagerLieferant)}});
        const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(fall.kind)}, {S::bes_ldirekt, Value(fall.direkt)}, {S::bes_nadrid, Value(supplier)}});
        const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article_)}, {B::bdt_nlplid, Value(place_)},
                                                  {B::bdt_nmenge, Value::numeric(dec("12"), 3)}, {B::bdt_nmenge2, Value::numeric(dec(fall.geliefert), 3)},
                                                  {B::bdt_nmenge3, Value::numeric(dec(fall.vorherReklamiert ? fall.vorherReklamiert : fall.reklamiert), 3)}});
        // Each share gets a sales order position of its own, so the postings cannot be merged by
        // target.
        for (const char* share : fall.links)
            f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nadtid, Value(f_->orderPosition(article_))}, {L::aub_nmenge, Value::numeric(dec(share), 3)}});
        for (int i = 1; i <= fall.serien; ++i)
            f_->insert(F::serials::kTable, {{F::serials::ser_nbdtid, Value(pos)}, {F::serials::ser_nlfd, Value(i)}, {F::serials::ser_cser, Value(QStringLiteral("SN-%1").arg(i))}});
        for (const char* teil : fall.teile)
            f_->insert(F::teillieferungen::kTable, {{F::teillieferungen::tei_nbdtid, Value(pos)}, {F::teillieferungen::tei_nmenge, Value::numeric(dec(teil), 3)}});
        // Read before the first save because the stock already holds the postings of earlier
        // cases.
        const db::Decimal vorher = f_->value(F::artikel::kTable, article_, F::artikel::art_nbestand).toDecimal();
        ASSERT_TRUE(speichern(pos));
        // Changes the claim between the saves: a receipt of 10 is posted first, then all 10 are
        // claimed and no live posting may remain.
        if (fall.vorherReklamiert)
            setzen(pos, B::bdt_nmenge3, Value::numeric(dec(fall.reklamiert), 3));
        ASSERT_TRUE(speichern(pos)) << "saved twice";
        const std::vector<db::Decimal> ist = buchungen(pos);
        // Stops here on a mismatch, as the loop indexes the expected list by the number of
        // movements found.
        ASSERT_EQ(ist.size(), fall.buchungen.size());
        db::Decimal summe;
        for (std::size_t i = 0; i < ist.size(); ++i) {
            EXPECT_EQ(ist[i], dec(fall.buchungen[i])) << i;
            summe = *db::Decimal::add(summe, ist[i]);
        }
        // Two saves of 10 delivered and 2 claimed must raise the stock by 8, not by 16, so the
        // reversed postings have to be taken out of the stock too.
        EXPECT_EQ(f_->value(F::artikel::kTable, article_, F::artikel::art_nbestand).toDecimal(), *db::Decimal::add(vorher, summe));
        EXPECT_TRUE(stock::checkStockInvariants(tenant_->db(), article_).isEmpty()) << stock::checkStockInvariants(tenant_->db(), article_).join('\n').toStdString();
    }
    // Each partial delivery is named by its postings, with or without a link.
    EXPECT_EQ(f_->count(M::kTable, db::sqlText(u"{} <> 0", M::lag_nteiid)), 5);
}

TEST_P(PositionSpeichernTest, RefusalsWriteNothing) {
    namespace A = F::auftrag;
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article_)}, {B::bdt_nlplid, Value(place_)},
                                              {B::bdt_nmenge, Value::numeric(dec("5"), 3)}, {B::bdt_nmenge2, Value::numeric(dec("5"), 3)}});
    // The lock sits on the sales order behind the link, so the save has to follow the link to find
    // it. The blanks around the number test that the message shows it trimmed.
    const qint64 auftrag = f_->insert(A::kTable, {{A::auf_nstatus, Value(11)}, {A::auf_cfaufnr, Value(" A-7 ")}, {A::auf_lsperre2, Value(true)}});
    const qint64 link = f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_naufid, Value(auftrag)}, {L::aub_nmenge, Value::numeric(dec("5"), 3)}});
    {
        // A new service in its own block, so the list compared below holds the messages of this
        // one save.
        frame::ScriptedMessageService messages;
        EXPECT_FALSE(speichern(pos));
        EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Der Auftrag \"A-7\" ist gesperrt!")});
    }
    EXPECT_TRUE(buchungen(pos).empty());
    // The delivered 5 must not have reached the link, so the refusal has to come before the
    // quantities are spread.
    EXPECT_EQ(f_->value(L::kTable, link, L::aub_nmenge2).toDecimal(), dec("0"));
    // Lifts the lock, which would otherwise refuse the save again and hide the check on the
    // quantity.
    tenant_->db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", A::kTable, A::auf_lsperre2, A::auf_nid), {false, auftrag});
    // The delivered quantity stays at 5, so it is the ordered quantity of 0 that causes the
    // refusal.
    setzen(pos, B::bdt_nmenge, Value::numeric(dec("0"), 3));
    {
        frame::ScriptedMessageService messages;
        EXPECT_FALSE(speichern(pos));
        EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Bitte geben Sie eine Menge ein! ")});
    }
    EXPECT_TRUE(buchungen(pos).empty());
}

// A missing stock place is a notice and not a refusal: the save returns true and still updates the
// document, but posts nothing for the 5 delivered.
TEST_P(PositionSpeichernTest, WithoutStockPlaceTheSaveGoesOnWithoutPostings) {
    // Neither the article nor the position is given a place here, so the save has none to fall
    // back on.
    const qint64 ohneLager = f_->article(QStringLiteral("Neuteil"));
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(ohneLager)}, {B::bdt_nzeugnis, Value(2)},
                                              {B::bdt_nmenge, Value::numeric(dec("5"), 3)}, {B::bdt_nmenge2, Value::numeric(dec("5"), 3)}});
    frame::ScriptedMessageService messages;
    EXPECT_TRUE(speichern(pos));
    EXPECT_EQ(messages.shownTexts(),
              QStringList{QStringLiteral("Sie haben keinen Lagerort eingegeben, es werden keine Lagerbuchungen durchgeführt!")});
    EXPECT_TRUE(buchungen(pos).empty());
    EXPECT_EQ(f_->value(S::kTable, doc, S::bes_nzeugnis).toInt(), 2) << "the document's certificate state follows its position";
}

// The saved position brings the states up to date: received in full, the document taken over
// once invoiced, the served sales position ordered and received; a blank serial row is dropped.
TEST_P(PositionSpeichernTest, TheSaveDerivesTheStatesAndDropsABlankSerialRow) {
    namespace P = F::auftragdetail;
    namespace R = F::serials;
    // The sales position is named on the purchase position itself and no link row exists, so its
    // states must be reached that way as well.
    const qint64 adt = f_->insert(P::kTable, {{P::adt_nmenge, Value::numeric(dec("5"), 3)}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_lbestellt, Value(true)}, {S::bes_lerledigt, Value(true)}});
    // Ordered, delivered and invoiced are all 5; anything less would leave the position or the
    // document unfinished.
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article_)}, {B::bdt_nlplid, Value(place_)},
                                              {B::bdt_nadtid, Value(adt)}, {B::bdt_nmenge, Value::numeric(dec("5"), 3)},
                                              {B::bdt_nmenge2, Value::numeric(dec("5"), 3)}, {B::bdt_nueber, Value::numeric(dec("5"), 3)}});
    db::DataSession session(tenant_->db());
    // The speichern helper is of no use here: the unsaved serial row must lie in the same session
    // that is saved.
    session.openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::bdt_nid), pos)).first();
    // Opened without loading rows; the cursor is there to take the new one.
    db::Cursor& serien = session.openTable(n(R::kTable), n(R::kTable), db::OpenSpec::none());
    // The new row gets just its position id and no serial number, like a line the user began and
    // left empty.
    serien.appendWithDefaults(true);
    serien.setValue(n(R::ser_nbdtid), pos);
    // The save works on the current position row, so the cursor is set on it once more after the
    // work on the serial rows.
    session.cursor(n(B::kTable))->locateById(pos);
    stock::StockContext context{&tenant_->db(), 1, {}, {}};
    ASSERT_TRUE(purchase::positionSpeichern(session, context));
    EXPECT_TRUE(f_->value(B::kTable, pos, B::bdt_lerledigt2).toBool());
    EXPECT_TRUE(f_->value(S::kTable, doc, S::bes_lueber).toBool());
    EXPECT_TRUE(f_->value(P::kTable, adt, P::adt_lbestellt).toBool());
    EXPECT_TRUE(f_->value(P::kTable, adt, P::adt_lkomplett).toBool());
    EXPECT_EQ(f_->count(R::kTable), 0) << "the serial row without text is not stored";
    // One posting of 5: the blank row must not count as a serial number, which would be posted
    // singly.
    EXPECT_EQ(buchungen(pos), std::vector<db::Decimal>{dec("5")});
}

// One position saved on two workstations posts its delivery once; a lowered quantity shortens
// the links' shares on the save.
TEST_P(PositionSpeichernTest, TwoWorkstationsSavingOnePositionPostOnce) {
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article_)}, {B::bdt_nlplid, Value(place_)},
                                              {B::bdt_nmenge, Value::numeric(dec("8"), 3)}, {B::bdt_nmenge2, Value::numeric(dec("6"), 3)}});
    const qint64 a = f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nbesid, Value(doc)}, {L::aub_nmenge, Value::numeric(dec("5"), 3)}});
    const qint64 b = f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nbesid, Value(doc)}, {L::aub_nmenge, Value::numeric(dec("3"), 3)}});
    // Both sessions load the position before either saves, so the second one still holds the state
    // from before the first posting.
    db::DataSession erste(tenant_->db()), zweite(tenant_->db());
    for (db::DataSession* s : {&erste, &zweite})
        s->openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::bdt_nid), pos)).first();
    stock::StockContext context{&tenant_->db(), 1, {}, {}};
    ASSERT_TRUE(purchase::positionSpeichern(erste, context));
    // Must find the movements the first save wrote to the database and replace them. Relying on
    // what it loaded itself, it would post the 6 again and the sum would be 12.
    ASSERT_TRUE(purchase::positionSpeichern(zweite, context));
    db::Decimal summe;
    for (const db::Decimal& m : buchungen(pos))
        summe = stock::plus(summe, m);
    // Just the sum matters here, not how the 6 is divided between the two links.
    EXPECT_EQ(summe, dec("6"));

    db::DataSession dritte(tenant_->db());
    db::Cursor& c = dritte.openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::bdt_nid), pos));
    c.first();
    // Lowers the ordered quantity from 8 to 6 in the buffer. The save must cut the shares of 5 and
    // 3 from the back, to 5 and 1.
    c.setValue(n(B::bdt_nmenge), Value::numeric(dec("6"), 3));
    ASSERT_TRUE(purchase::positionSpeichern(dritte, context));
    EXPECT_EQ(f_->value(L::kTable, a, L::aub_nmenge).toDecimal(), dec("5"));
    EXPECT_EQ(f_->value(L::kTable, b, L::aub_nmenge).toDecimal(), dec("1"));
}

// The changed price reaches the supplier's price row only after the checks; price status 3 never.
TEST_P(PositionSpeichernTest, AChangedPriceGoesIntoTheSupplierPriceAfterTheChecks) {
    namespace A = F::auftrag;
    namespace R = F::artlief;
    namespace D = F::adresse;
    const qint64 supplier = f_->insert(D::kTable, {{D::adr_cname, Value("Stahl AG")}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nadrid, Value(supplier)}});
    // A locked order named on the position itself, not through a link, so this path to the lock is
    // covered too.
    const qint64 gesperrt = f_->insert(A::kTable, {{A::auf_nstatus, Value(11)}, {A::auf_cfaufnr, Value("A-9")}, {A::auf_lsperre2, Value(true)}});
    // Nothing is delivered and no place is set; the test is about the price alone.
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article_)}, {B::bdt_naufid, Value(gesperrt)},
                                              {B::bdt_nmenge, Value::numeric(dec("5"), 3)}, {B::bdt_npreis, Value::numeric(dec("12.50"), 2)},
                                              {B::bdt_npreis2, Value::numeric(dec("12.5"), 3)}, {B::bdt_cartnr, Value("ST-12")}});
    // Used with several statements below; the values must be bound in the order article, supplier.
    const QString vonLieferant = db::sqlText(u"{} = ? AND {} = ?", R::arl_nartid, R::arl_nadrid);
    {
        frame::ScriptedMessageService messages;
        // The second argument reports the price as changed, so the question would be due if the
        // lock did not come first.
        EXPECT_FALSE(speichern(pos, true));
        EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Der Auftrag \"A-9\" ist gesperrt!")}) << "no price question first";
    }
    EXPECT_EQ(f_->count(R::kTable, vonLieferant, {article_, supplier}), 0);
    // Takes the locked order off the position; the order itself stays locked.
    setzen(pos, B::bdt_naufid, Value(qint64(0)));
    {
        frame::ScriptedMessageService messages;
        // The answer is set before the save, because the question comes up while it runs.
        messages.answerMessage(frame::ResultYes);
        EXPECT_TRUE(speichern(pos, true));
        ASSERT_FALSE(messages.shownTexts().isEmpty());
        // Looks at the first message alone, so later notices of the save do not matter here.
        EXPECT_EQ(messages.shownTexts().front(), QStringLiteral("Soll der Preis in den Artikel-Stammdaten eingetragen werden"));
    }
    ASSERT_EQ(f_->count(R::kTable, vonLieferant, {article_, supplier}), 1);
    // Trimmed because a fixed-width column may return the text padded with blanks.
    EXPECT_EQ(tenant_->db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE ", R::arl_cartnr, R::kTable) + vonLieferant, {article_, supplier}).toString().trimmed(),
              QStringLiteral("ST-12"));
    // Price status 3 is set on the article, not on the price row or the position.
    tenant_->db().exec(db::sqlText(u"UPDATE {} SET {} = 3 WHERE {} = ?", F::artikel::kTable, F::artikel::art_npstat, F::artikel::art_nid), {article_});
    // A price unlike the stored 12.5, so a write to the supplier's row would show in the last
    // check.
    setzen(pos, B::bdt_npreis, Value::numeric(dec("11.00"), 2));
    {
        frame::ScriptedMessageService messages;
        EXPECT_TRUE(speichern(pos, true));
        EXPECT_TRUE(messages.shownTexts().isEmpty());
    }
    // Still the price from the save answered with Yes; neither a question nor a silent update has
    // taken place.
    EXPECT_EQ(tenant_->db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE ", R::arl_npreis, R::kTable) + vonLieferant, {article_, supplier}).toDouble(), 12.5);
}

// Six links; the fourth serves an order waiting for its prepayment. Its refused posting takes
// back the three before it and the reversals of the earlier save.
TEST_P(PositionSpeichernTest, AFailureAtTheFourthOfSixPostingsLeavesNothing) {
    namespace K = F::skonto;
    namespace A = F::auftrag;
    const qint64 vorkasse = f_->insert(K::kTable, {{K::sko_lvorkasse, Value(true)}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article_)}, {B::bdt_nlplid, Value(place_)},
                                              {B::bdt_nmenge, Value::numeric(dec("6"), 3)}, {B::bdt_nmenge2, Value::numeric(dec("6"), 3)}});
    qint64 vierter = 0;
    // Each link serves an order of its own with a share of 1, so just the fourth posting can be
    // made to fail. The loop keeps that order's id.
    for (int i = 1; i <= 6; ++i) {
        qint64 auftrag = 0;
        const qint64 adt = f_->orderPosition(article_, {}, {}, &auftrag);
        if (i == 4)
            vierter = auftrag;
        f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nadtid, Value(adt)}, {L::aub_nmenge, Value::numeric(dec("1"), 3)}});
    }
    // No order has the prepayment term yet, so this save succeeds and leaves six postings for the
    // next one to reverse.
    ASSERT_TRUE(speichern(pos));
    ASSERT_EQ(buchungen(pos).size(), 6u);
    const db::Decimal bestand = f_->value(F::artikel::kTable, article_, F::artikel::art_nbestand).toDecimal();
    // Set after the first save, so the refusal hits a save that already has postings to take back.
    tenant_->db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", A::kTable, A::auf_nskonid, A::auf_nid), {vorkasse, vierter});
    // Leaves 5 usable instead of 6, so the second save has different postings to make. The first
    // five links still get 1 each, so the fourth is still reached.
    setzen(pos, B::bdt_nmenge3, Value::numeric(dec("1"), 3));
    frame::ScriptedMessageService messages;
    EXPECT_FALSE(speichern(pos));
    EXPECT_TRUE(messages.shownTexts().join('\n').contains(QStringLiteral("muss erst bezahlt werden!")));
    EXPECT_EQ(buchungen(pos).size(), 6u) << "the earlier postings stand";
    // The stock must be back at its value after the first save: both the reversals and the three
    // new postings that went through are undone.
    EXPECT_EQ(f_->value(F::artikel::kTable, article_, F::artikel::art_nbestand).toDecimal(), bestand);
    EXPECT_TRUE(stock::checkStockInvariants(tenant_->db(), article_).isEmpty());
}

// Cost lines of 8 against an invoiced quantity of 5: Yes takes 8 and spreads it over the links.
TEST_P(PositionSpeichernTest, TheInvoicedQuantityFollowsTheCostLinesOnRequest) {
    namespace R = F::materf;
    namespace E = F::eingangsrg;
    // Document kind 1 posts no stock, so the test needs no article or place and deals with the
    // quantities alone.
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(doc)}, {B::bdt_nmenge, Value::numeric(dec("10"), 3)},
                                              {B::bdt_nueber, Value::numeric(dec("5"), 3)}});
    const qint64 l1 = f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nmenge, Value::numeric(dec("6"), 3)}});
    const qint64 l2 = f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nmenge, Value::numeric(dec("4"), 3)}});
    // The two documents differ just in erg_nart, 0 for the invoice and 1 for the credit note.
    const qint64 rechnung = f_->insert(E::kTable, {{E::erg_nart, Value(0)}});
    const qint64 gutschrift = f_->insert(E::kTable, {{E::erg_nart, Value(1)}});
    // The invoice lines make 5 + 3 = 8. The 9 on the credit note must stay out, or the sum would
    // be 17.
    for (auto [erg, menge] : {std::pair{rechnung, "5"}, {rechnung, "3"}, {gutschrift, "9"}})
        f_->insert(R::kTable, {{R::maf_nbdtid, Value(pos)}, {R::maf_nergid, Value(erg)}, {R::maf_nmenge, Value::numeric(dec(menge), 3)}});
    frame::ScriptedMessageService messages;
    // Prepared for the one question expected: whether the invoiced quantity should follow the cost
    // lines.
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(speichern(pos));
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nueber).toDecimal(), dec("8"));
    // The new 8 fills the first link's share of 6, and the second link gets the remaining 2 of its
    // 4.
    EXPECT_EQ(f_->value(L::kTable, l1, L::aub_nueber).toDecimal(), dec("6"));
    EXPECT_EQ(f_->value(L::kTable, l2, L::aub_nueber).toDecimal(), dec("2"));
    EXPECT_EQ(f_->value(L::kTable, l1, L::aub_nbesid).toInt(), doc) << "a link without document gets the position's";
    // The stored quantity is now 8 and equals the cost lines, so no second question may come up.
    ASSERT_TRUE(speichern(pos));
    EXPECT_EQ(messages.shown().size(), 1u) << "matching quantities ask nothing";
}

// Runs the whole suite once for each engine that engines() returns, with the engine in the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, PositionSpeichernTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
