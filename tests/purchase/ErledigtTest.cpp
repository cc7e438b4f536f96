// The completion mark: quantities by kind and postings that replace those of an earlier tick;
// taken back, the stock postings of the cleared deliveries are reversed with them.
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/Erledigt.h"
#include "purchase/PurchaseDocument.h"
#include "purchase/Registration.h"
#include "sales/documents/Registration.h"
#include "stock/PrepaymentLock.h"
#include "stock/Registration.h"
#include "stock/StockInvariants.h"
#include "stock/UnitWeight.h"
#include "purchase/receipt/EingangSpeichern.h"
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

// The field and table constants are plain C strings, while openTable and byKey are given QString.
QString n(const char* name) { return QString::fromUtf8(name); }

// Fixture for the tests on documents, positions and stock. The tenant is borrowed through a plain
// pointer, while the stock fixture is built anew for each test; the assertions therefore look at
// the test's own positions and articles rather than at whole tables.
class ErledigtTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // Runs before each test, so the three registrations are repeated whenever one process runs
    // several tests. The storage place comes last because it needs the stock fixture.
    void SetUp() override {
        stock::registerStockServices();
        sales::registerDocumentServices();
        purchase::registerPurchaseServices();
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
        place_ = f_->place(QStringLiteral("Hauptlager"), true);
    }
    // Undoes the global switches a test may have turned on, such as the cut from stock or the
    // reservation per position. gtest calls this even after a failed ASSERT, so a broken test does
    // not change the behaviour of those after it.
    void TearDown() override {
        stock::setUnitWeight({});
        stock::setPrepaymentLock({});
        frame::savetestsetting(QStringLiteral("vomlagerlaenge"), QStringLiteral("0"));
        frame::savetestsetting(QStringLiteral("lageraufeinkauf"), QStringLiteral("0"));
    }
    // Ticks (or unticks, answering Yes) in a session standing on the document.
    bool haken(qint64 doc, bool setzen, frame::ScriptedMessageService& messages) {
        // The purchase functions work on the row the session stands on, so the document has to be
        // opened by key and moved to with first() before the call.
        db::DataSession session(tenant_->db());
        session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), doc)).first();
        stock::StockContext context{&tenant_->db(), 1, {}, {}};
        // The answer must be queued before the call that asks for it. The result is true only for
        // a completed reset; a "Nein" and a failed reversal both come back as false.
        if (!setzen) {
            messages.answerMessage(frame::ResultYes);
            return purchase::erledigtZuruecknehmen(session, context) == purchase::Ruecknahme::Zurueckgesetzt;
        }
        return purchase::erledigtSetzen(session, context);
    }
    struct Row {
        db::Decimal menge, hoch;
        qint64 adtid;
    };
    // Returns the live movements of one position in the order of their ids. Reversed postings
    // carry the deleted flag and drop out, so an empty result can mean either never posted or
    // fully taken back.
    std::vector<Row> buchungen(qint64 pos) {
        std::vector<Row> out;
        // The text is filled in two steps: sqlText puts names into the braces, then arg puts the
        // engine's own literal for false into %1. The position id is bound as a parameter.
        QSqlQuery q = tenant_->db().exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", M::lag_nmenge,
                                                     M::lag_nhoch, M::lag_nadtid, M::kTable, M::lag_nbtdid, M::lag_nid)
                                             .arg(tenant_->db().falseLiteral()),
                                         {pos});
        while (q.next())
            out.push_back({stock::toDecimal(q.value(0)), stock::toDecimal(q.value(1)), q.value(2).toLongLong()});
        return out;
    }
    // Inserts a position at the fixture's storage place with the quantity at three decimals.
    // Further columns, such as a length or a served order position, are appended through the last
    // parameter.
    qint64 position(qint64 doc, qint64 article, const char* menge, stock::FieldValues more = {}) {
        stock::FieldValues v{{B::bdt_nbesid, Value(doc)}, {B::bdt_nartid, Value(article)}, {B::bdt_nlplid, Value(place_)},
                             {B::bdt_nmenge, Value::numeric(dec(menge), 3)}};
        v.insert(v.end(), more.begin(), more.end());
        return f_->insert(B::kTable, v);
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    qint64 place_ = 0;
};

}  // namespace

TEST_P(ErledigtTest, AnOrderPostsPerLinkOnceHoweverOftenItIsTicked) {
    const qint64 article = f_->article(QStringLiteral("Profil"));
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = position(doc, article, "10");
    const qint64 a = f_->orderPosition(article), b = f_->orderPosition(article);
    // The two links split the position's quantity completely, 6 + 4 = 10, so one posting per link
    // accounts for the whole delivery.
    f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nadtid, Value(a)}, {L::aub_nmenge, Value::numeric(dec("6"), 3)}});
    f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nadtid, Value(b)}, {L::aub_nmenge, Value::numeric(dec("4"), 3)}});
    frame::ScriptedMessageService messages;
    // Ticking an order asks for a delivery note number. The answer ends up in bdt_clsnr and is
    // emptied again when the mark is taken back.
    messages.answerInput(QStringLiteral("LS-4711"));
    ASSERT_TRUE(haken(doc, true, messages));
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec("10"));
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_clsnr).toString().trimmed(), QStringLiteral("LS-4711"));
    ASSERT_TRUE(haken(doc, false, messages));
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec("0"));
    EXPECT_TRUE(f_->value(B::kTable, pos, B::bdt_clsnr).toString().trimmed().isEmpty());
    messages.answerInput(QStringLiteral("LS-4712"));
    ASSERT_TRUE(haken(doc, true, messages));
    // After tick, untick and tick again, two live postings must remain and not four, and the stock
    // must be 10 and not 20.
    const auto rows = buchungen(pos);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].menge, dec("6"));
    EXPECT_EQ(rows[0].adtid, a);
    EXPECT_EQ(rows[1].menge, dec("4"));
    EXPECT_EQ(rows[1].adtid, b);
    EXPECT_EQ(f_->value(F::artikel::kTable, article, F::artikel::art_nbestand).toDecimal(), dec("10"));
    EXPECT_TRUE(stock::checkStockInvariants(tenant_->db(), article).isEmpty());
}

TEST_P(ErledigtTest, QuantitiesByKindAndWhatPosts) {
    const qint64 article = f_->article(QStringLiteral("Schraube"));
    // Gives the article a stock of 20, from which the cases that issue goods can take their 2
    // pieces.
    f_->parcel(article, place_, "20");
    namespace D = F::adresse;
    // Only the adr_llager flag makes this a stock supplier. An order to it takes goods out of
    // stock (−2) instead of bringing them in.
    const qint64 lagerLieferant = f_->insert(D::kTable, {{D::adr_llager, Value(true)}});
    // Each case names the column that receives the ordered quantity and the postings expected. An
    // empty list means that the tick fills the column but moves no stock.
    const struct {
        const char* name;
        int kind;
        bool direkt;
        qint64 lieferant;
        const char* feld;
        std::vector<const char*> buchungen;
    } table[] = {{"stock request", 4, false, 0, B::bdt_nmenge2, {"-2"}},
                 {"order to a stock supplier", 0, false, lagerLieferant, B::bdt_nmenge2, {"-2"}},
                 {"direct delivery", 0, true, 0, B::bdt_nmenge2, {}},
                 {"material request", 10, false, 0, B::bdt_nmenge3, {}},
                 {"material inquiry", 11, false, 0, B::bdt_nmenge5, {}},
                 {"return", 2, false, 0, B::bdt_nueber, {}}};
    for (const auto& r : table) {
        SCOPED_TRACE(r.name);
        // Each case gets its own document and position while the article is shared, so the
        // postings are read per position and do not mix.
        const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(r.kind)}, {S::bes_ldirekt, Value(r.direkt)}, {S::bes_nadrid, Value(r.lieferant)}});
        const qint64 pos = position(doc, article, "2");
        frame::ScriptedMessageService messages;
        // Only the orders, kind 0, get an answer queued for the delivery note number; it is empty,
        // which must not stop the tick.
        if (r.kind == 0)
            messages.answerInput(QString());
        ASSERT_TRUE(haken(doc, true, messages));
        EXPECT_EQ(f_->value(B::kTable, pos, r.feld).toDecimal(), dec("2"));
        const auto rows = buchungen(pos);
        // Has to be an ASSERT: the loop below indexes the expected postings with the same counter
        // and would run past their end if more rows came back.
        ASSERT_EQ(rows.size(), r.buchungen.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].menge, dec(r.buchungen[i]));
    }
}

// One piece of 2000 mm off the first lot long enough: −1 at 6000, +1 at 4000, once on a second tick.
TEST_P(ErledigtTest, ALengthCutComesOffTheFirstLongEnoughLotOnce) {
    namespace A = F::artikel;
    namespace E = F::mengeneinheit;
    // Turns on the cut from stock for this test; TearDown sets it back to 0.
    frame::savetestsetting(QStringLiteral("vomlagerlaenge"), QStringLiteral("1"));
    const qint64 meter = f_->insert(E::kTable, {{E::ein_ntyp, Value(1)}});
    const qint64 article = f_->article(QStringLiteral("Rohr 40"), 1, {{A::art_lhoch, Value(true)}});
    const qint64 regal = f_->place(QStringLiteral("Rohrregal"));
    // This lot comes first but its pieces are 1000 long, too short for the 2000 wanted, so it has
    // to be passed over although five pieces are there.
    f_->parcel(article, place_, "5", {}, {}, {{F::artlager::ala_nh, Value::numeric(dec("1000"), 2)}});
    const qint64 lang = f_->parcel(article, regal, "3", {}, {}, {{F::artlager::ala_nh, Value::numeric(dec("6000"), 2)}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(4)}});
    const qint64 pos = position(doc, article, "1", {{B::bdt_nhoch, Value::numeric(dec("2000"), 2)}, {B::bdt_neinid, Value(meter)}});
    frame::ScriptedMessageService messages;
    ASSERT_TRUE(haken(doc, true, messages));
    // Ticked twice with no reset in between: the second tick must replace the postings of the
    // first and not add to them.
    ASSERT_TRUE(haken(doc, true, messages));
    const auto rows = buchungen(pos);
    ASSERT_EQ(rows.size(), 2u);
    // The cut is booked as a pair: one piece of 6000 leaves and the remainder of 6000 − 2000 =
    // 4000 comes back as a piece of its own.
    EXPECT_EQ(rows[0].menge, dec("-1"));
    EXPECT_EQ(rows[0].hoch, dec("6000"));
    EXPECT_EQ(rows[1].menge, dec("1"));
    EXPECT_EQ(rows[1].hoch, dec("4000"));
    // Of three long pieces two are left. A second posting of the same cut would leave one.
    EXPECT_EQ(f_->stock(lang), dec("2"));
    EXPECT_TRUE(stock::checkStockInvariants(tenant_->db(), article).isEmpty());
}

// Under "lageraufeinkauf" each position decides its reservation: a position serving a customer
// order reserves, one serving nothing or a stock order receives; a stock order's link ends the
// reservation for itself and the links after it.
TEST_P(ErledigtTest, PerPositionReservationUnderTheSwitch) {
    namespace A = F::auftrag;
    namespace P = F::auftragdetail;
    frame::savetestsetting(QStringLiteral("lageraufeinkauf"), QStringLiteral("1"));
    const qint64 kunde = f_->insert(A::kTable, {{A::auf_nstatus, Value(11)}});
    // Both orders have the same status; the auf_llager flag alone makes this one a stock order.
    const qint64 lager = f_->insert(A::kTable, {{A::auf_nstatus, Value(11)}, {A::auf_llager, Value(true)}});
    const qint64 kundePos = f_->insert(P::kTable, {{P::adt_naufid, Value(kunde)}});
    const qint64 lagerPos = f_->insert(P::kTable, {{P::adt_naufid, Value(lager)}});
    const qint64 article = f_->article(QStringLiteral("Rohr"));
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 fuerKunde = position(doc, article, "2", {{B::bdt_nadtid, Value(kundePos)}});
    const qint64 fuerLager = position(doc, article, "3", {{B::bdt_nadtid, Value(lagerPos)}});
    const qint64 frei = position(doc, article, "4");
    // Names no order position itself and is served only through the three links below, 2 + 2 + 1 =
    // 5.
    const qint64 verknuepft = position(doc, article, "5");
    // The order of the links matters. The last one serves the customer order again but follows the
    // stock order's link, so it no longer reserves; with another order the expected flags would
    // change.
    for (auto [adtid, menge] : {std::pair{kundePos, "2"}, std::pair{lagerPos, "2"}, std::pair{kundePos, "1"}})
        f_->insert(L::kTable, {{L::aub_nbdtid, Value(verknuepft)}, {L::aub_nadtid, Value(adtid)}, {L::aub_nmenge, Value::numeric(dec(menge), 3)}});
    frame::ScriptedMessageService messages;
    messages.answerInput(QString());
    ASSERT_TRUE(haken(doc, true, messages));
    // Returns one flag per live movement in posting order. Movements whose quantity and reserved
    // quantity are both 0 are left out, so the vector also checks how many postings count.
    const auto reserviert = [&](qint64 pos) {
        std::vector<bool> out;
        QSqlQuery q = tenant_->db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ({} <> 0 OR {} <> 0) AND \"row_deleted\" = %1 ORDER BY {}",
                                                     M::lag_lres, M::kTable, M::lag_nbtdid, M::lag_nmenge, M::lag_nresmenge, M::lag_nid)
                                             .arg(tenant_->db().falseLiteral()),
                                         {pos});
        while (q.next())
            out.push_back(db::fromVariant(q.value(0)).toBool());
        return out;
    };
    EXPECT_EQ(reserviert(fuerKunde), std::vector<bool>{true});
    EXPECT_EQ(reserviert(fuerLager), std::vector<bool>{false});
    EXPECT_EQ(reserviert(frei), std::vector<bool>{false});
    // The extra parentheses are needed because the commas inside the braces would otherwise split
    // the macro's arguments.
    EXPECT_EQ(reserviert(verknuepft), (std::vector<bool>{true, false, false}));
}

// Taken back with "Ja", the delivered quantity goes and with it the stock it brought: the
// postings of a tick, of a goods receipt and of its partial deliveries are reversed in the same
// transaction, so that the stock is what it was before; "Nein" keeps both; a return keeps the
// issue of its returned quantity, which the reset does not touch.
TEST_P(ErledigtTest, TakingTheMarkBackReversesTheStockOfTheClearedDeliveries) {
    namespace T = F::teillieferungen;
    namespace R = purchase::receipt;
    db::Database& db = tenant_->db();
    // Books a goods receipt the way the receipt list does: build the list, enter the quantity in
    // the position's open row, save. A failed ASSERT in here leaves only this lambda, so the
    // calling case goes on.
    const auto empfangen = [&](qint64 doc, qint64 pos, const char* menge) {
        R::EingangKopf kopf;
        kopf.lsnr = QStringLiteral("LS-5");
        kopf.lplid = place_;
        R::EingangListe liste(db, R::listeAufbauen(db, doc, kopf, false, 1), 1, QStringLiteral("Prüfer"));
        liste.kopf = kopf;
        int zeile = -1;
        // Picks the first row of the position that is neither a delivery already booked nor a
        // take-over and has no quantity yet. This lets a second partial delivery find the open row
        // beside the first one.
        for (std::size_t i = 0; i < liste.zeilen().size() && zeile < 0; ++i) {
            const R::EingangZeile& z = liste.zeilen()[i];
            if (z.bdtid == pos && !z.lieferZeile() && !z.uebernahme && z.liefermenge.isZero())
                zeile = int(i);
        }
        ASSERT_GE(zeile, 0);
        frame::ScriptedMessageService messages;
        // The quantity is entered through the list's own method after the header is set, and only
        // then is the list saved.
        liste.mengeGeaendert(zeile, dec(menge), true);
        stock::StockContext context{&db, 1, {}, {}};
        const R::SpeicherErgebnis e = R::wareneingangSpeichern(context, *R::belegLesen(db, doc), liste, {});
        ASSERT_TRUE(e.gespeichert) << e.fehler.toStdString();
        ASSERT_TRUE(e.abgelehnt.isEmpty()) << e.abgelehnt.join(u'|').toStdString();
        EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join(u'|').toStdString();
    };
    // Unlike haken this hands back the exact outcome and checks that just one message appeared,
    // namely the question, so a completed reset must not report anything further.
    const auto zuruecknehmen = [&](qint64 doc, frame::MessageResult antwort) {
        db::DataSession session(db);
        session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), doc)).first();
        stock::StockContext context{&db, 1, {}, {}};
        // The service is not passed to the call; it has to be in scope while the call runs so that
        // the question finds its answer.
        frame::ScriptedMessageService messages;
        messages.answerMessage(antwort);
        const purchase::Ruecknahme r = purchase::erledigtZuruecknehmen(session, context);
        EXPECT_EQ(messages.shownTexts().size(), 1) << messages.shownTexts().join(u'|').toStdString();
        return r;
    };
    const auto abgeschlossen = [&](qint64 doc) {
        frame::ScriptedMessageService messages;
        messages.answerInput(QStringLiteral("LS-1"));
        ASSERT_TRUE(haken(doc, true, messages));
    };
    // One delivery history with the state expected after the answer. A teileDanach of −1 stands
    // for unchanged and is compared with the count taken before the reset.
    struct Fall {
        const char* name;
        int art;
        std::function<void(qint64 doc, qint64 pos)> liefern;
        frame::MessageResult antwort;
        const char* bestandGeliefert;  // the article's stock after the deliveries (20 before)
        const char* bestandDanach;
        const char* geliefertDanach;   // the position's `bdt_nmenge2`
        int teileDanach;               // its partial deliveries
        int bewegungenDanach;          // its live movements
    };
    // Each case starts with 20 in stock and a position of 10. A full tick gives 30, a receipt of 5
    // gives 25, a stock request takes 10 and leaves 10; after "Ja" the stock is 20 again, except
    // for the return, whose issue stays.
    const Fall faelle[] = {
        {"order ticked complete", 0, [&](qint64 doc, qint64) { abgeschlossen(doc); }, frame::ResultYes, "30", "20", "0", 0, 0},
        {"order received 5 at the goods receipt", 0, [&](qint64 doc, qint64 pos) { empfangen(doc, pos, "5"); }, frame::ResultYes, "25", "20",
         "0", 0, 0},
        {"order received 3 and 2 in partial deliveries", 0,
         [&](qint64 doc, qint64 pos) {
             empfangen(doc, pos, "3");
             empfangen(doc, pos, "2");
         },
         frame::ResultYes, "25", "20", "0", 0, 0},
        {"order received 5 and ticked for the rest", 0,
         [&](qint64 doc, qint64 pos) {
             // The order of the two steps is the point: after a receipt of 5 the tick may only
             // post the missing 5, giving 30 and not 35. Taking the mark back must then reverse
             // both.
             empfangen(doc, pos, "5");
             abgeschlossen(doc);
         },
         frame::ResultYes, "30", "20", "0", 0, 0},
        {"order kept on Nein", 0, [&](qint64 doc, qint64 pos) { empfangen(doc, pos, "5"); }, frame::ResultNo, "25", "25", "5", -1, 1},
        {"stock request ticked", 4, [&](qint64 doc, qint64) { abgeschlossen(doc); }, frame::ResultYes, "10", "20", "0", 0, 0},
        {"return issued on printing and ticked", 2,
         [&](qint64 doc, qint64) {
             db::DataSession session(db);
             stock::StockContext context{&db, 1, {}, {}};
             // The return leaves stock when it is booked here, 20 down to 10. The tick that
             // follows adds no movement, so one live movement remains before and after the reset.
             purchase::ruecksendungBuchen(session, context, doc);
             abgeschlossen(doc);
         },
         frame::ResultYes, "10", "10", "0", 0, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 article = f_->article(QStringLiteral("Profil"));
        f_->parcel(article, place_, "20");
        const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(fall.art)}, {S::bes_nextid, Value("B-0001")}});
        const qint64 pos = position(doc, article, "10");
        const auto bestand = [&] { return f_->value(F::artikel::kTable, article, F::artikel::art_nbestand).toDecimal(); };
        fall.liefern(doc, pos);
        EXPECT_EQ(bestand(), dec(fall.bestandGeliefert));
        // Must be read before the reset, since the "Nein" case compares against this number.
        const int teileVorher = f_->count(T::kTable, QStringLiteral("tei_nbdtid = ?"), {pos});

        EXPECT_EQ(zuruecknehmen(doc, fall.antwort), fall.antwort == frame::ResultYes ? purchase::Ruecknahme::Zurueckgesetzt : purchase::Ruecknahme::Nein);
        EXPECT_EQ(bestand(), dec(fall.bestandDanach));
        EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec(fall.geliefertDanach));
        EXPECT_EQ(f_->count(T::kTable, QStringLiteral("tei_nbdtid = ?"), {pos}), fall.teileDanach < 0 ? teileVorher : fall.teileDanach);
        EXPECT_EQ(int(buchungen(pos).size()), fall.bewegungenDanach);
        // One side is a string_view, so the texts are compared and not the two pointers. Cases
        // whose stock does not change, the "Nein" and the return, have no reversal to look for.
        if (fall.bestandDanach != std::string_view(fall.bestandGeliefert)) {
            // The reversal was posted as counter-postings, which leave the journal with what they undo.
            const int storniert = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} LIKE 'Storno%'", M::kTable, M::lag_nbtdid, M::lag_nlnr),
                                            {pos})
                                      .toInt();
            // This count has no filter on the deleted flag, which is why it finds the
            // counter-postings while buchungen reports no live movement for the same position.
            EXPECT_GT(storniert, 0);
        }
        EXPECT_TRUE(stock::checkStockInvariants(db, article).isEmpty()) << stock::checkStockInvariants(db, article).join(u'|').toStdString();
    }
}

// A reversal that cannot be made (the parcel the delivery went onto is gone) writes nothing:
// the quantities, the partial deliveries and the stock stay, and the user is told.
TEST_P(ErledigtTest, ARefusedReversalKeepsTheDeliveryAndTheMark) {
    namespace A = F::artlager;
    namespace T = F::teillieferungen;
    db::Database& db = tenant_->db();
    const qint64 article = f_->article(QStringLiteral("Profil"));
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}});
    const qint64 pos = position(doc, article, "10");
    {
        // The inner block ends this service before the one for the reset is created, so the two
        // sets of answers and messages stay apart.
        frame::ScriptedMessageService messages;
        messages.answerInput(QStringLiteral("LS-1"));
        ASSERT_TRUE(haken(doc, true, messages));
    }
    // The tick alone is not relied on to leave a partial delivery, so one is added by hand to show
    // that a refused reversal keeps it.
    f_->insert(T::kTable, {{T::tei_nbdtid, Value(pos)}, {T::tei_nmenge, Value::numeric(dec("10"), 3)}});
    // Flags every parcel of the article as deleted. The reversal then has nothing to take the 10
    // pieces from and must fail as a whole.
    db.exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", A::kTable, A::ala_nartid).arg(db.trueLiteral()), {article});

    db::DataSession session(db);
    session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), doc)).first();
    stock::StockContext context{&db, 1, {}, {}};
    frame::ScriptedMessageService messages;
    messages.answerMessage(frame::ResultYes);
    // The session is opened here and not through haken, because haken would turn the failure into
    // a plain false and hide how it differs from a "Nein".
    EXPECT_EQ(purchase::erledigtZuruecknehmen(session, context), purchase::Ruecknahme::Fehlgeschlagen);
    // The first text is the question and the second the refusal. The count is asserted first so
    // that reading the second entry stays in range.
    ASSERT_EQ(messages.shownTexts().size(), 2);
    EXPECT_TRUE(messages.shownTexts()[1].startsWith(QStringLiteral("Die Mengen wurden nicht zurückgesetzt:"))) << messages.shownTexts()[1].toStdString();
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec("10"));
    EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_clsnr).toString().trimmed(), QStringLiteral("LS-1"));
    EXPECT_EQ(f_->count(T::kTable, QStringLiteral("tei_nbdtid = ?"), {pos}), 1);
    // One live posting of 10 shows that nothing was half reversed: neither a counter-posting nor a
    // deleted flag is left behind.
    ASSERT_EQ(buchungen(pos).size(), 1u);
    EXPECT_EQ(buchungen(pos)[0].menge, dec("10"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ErledigtTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
