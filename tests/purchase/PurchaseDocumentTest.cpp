// The purchase document's saves: checks before writing, the final number, the sales-document
// link, the stock issue of a return and the supplier's first rating.
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/PurchaseDocument.h"
#include "purchase/Registration.h"
#include "sales/documents/Registration.h"
#include "stock/PrepaymentLock.h"
#include "stock/Registration.h"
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

namespace {

// Runs purchase::PurchaseDocument against a tenant database on the engines from test::engines()
// and reads the outcome back from the tables. A test appends a buffered document row with neu(),
// inserts positions and links straight into the database under that row's id, and then saves
// through speichern, speichern2 or ok. The row reaches its table when a save succeeds, so a
// refused save is recognised by a missing row and by the number draw() hands out next. The number
// range, the settings and the registered services are shared state, which SetUp and TearDown bring
// to a known start.
QString n(const char* name) { return QString::fromUtf8(name); }

class PurchaseDocumentTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The key BE must match the one used in draw() and passed to the documents. With the range
    // starting at 1 and the mask B-####, the first number of a test is B-0001, and the expected
    // numbers below count from there.
    void SetUp() override {
        stock::registerStockServices();
        sales::registerDocumentServices();
        purchase::registerPurchaseServices();
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
        tenant_->db().exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?)", F::nummern::kTable,
                                       F::nummern::num_nid, F::nummern::num_ckey, F::nummern::num_cmaske, F::nummern::num_nvon,
                                       F::nummern::num_nbis, F::nummern::num_ntyp, F::nummern::num_cmaske2),
                           {tenant_->db().nextId(n(F::nummern::kTable), n(F::nummern::num_nid)), QStringLiteral("BE"),
                            QStringLiteral("B-####"), 1, 9999, 1, QString()});
    }
    // The hooks and the setting outlive the fixture object, so they are emptied here to keep one
    // test from influencing the next. tenant_ is borrowed from PurchaseTenant and not deleted; f_
    // is owned.
    void TearDown() override {
        stock::setUnitWeight({});
        stock::setPrepaymentLock({});
        frame::saveglobsetting(QStringLiteral("neuLieferbew2"), QStringLiteral("0"));
    }
    stock::StockContext context() { return {&tenant_->db(), 1, {}, {}}; }
    // Consumes a number from the range, so a call used as a check moves the range on as well.
    // Later expected numbers in the same test have to include it.
    QString draw() {
        frame::NeueNummer a;
        a.ckey = QStringLiteral("BE");
        a.lentguelt = true;
        return frame::neue_nummer(tenant_->db(), a);
    }
    // A new document in the form's session, with its provisional number.
    db::Cursor& neu(db::DataSession& session, int kind, const QString& vorlaeufig, stock::FieldValues more = {}) {
        // A second call in the same session reuses the open cursor. Two references obtained this
        // way name one cursor that stands on the latest row, so a caller keeps the id of a row
        // before appending another.
        db::Cursor& c = session.isOpen(n(S::kTable)) ? *session.cursor(n(S::kTable))
                                                     : session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::none());
        // The appended row has its id before any save; the tests use it to attach positions and to
        // look for the row afterwards.
        c.appendWithDefaults(true);
        c.setValue(n(S::bes_nstatus), kind);
        c.setValue(n(S::bes_nextid), vorlaeufig);
        c.setValue(n(S::bes_dbdate), QDate::currentDate());
        // A delivery date is preset because a document of kind 0 without one makes the save ask a
        // question.
        c.setValue(n(S::bes_dldate), QDate::currentDate().addDays(14));
        // Applied last, so a field passed in more overrides the values set above.
        for (const auto& [field, value] : more)
            c.setValue(n(field), value);
        return c;
    }
    // Reads the stored row rather than the cursor, so it shows what was written. Trimming keeps
    // column padding out of the comparison.
    QString nummer(qint64 id) { return f_->value(S::kTable, id, S::bes_nextid).toString().trimmed(); }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
};

}  // namespace

// The first save finds B-0001 drawn already and B-0002 present on a document of the same kind 0,
// so it ends at B-0003. The B-0003 inserted below belongs to kind 1 and does not block it.
TEST_P(PurchaseDocumentTest, TheFirstSaveDrawsTheFinalNumberOnce) {
    db::DataSession session(tenant_->db());
    db::Cursor& c = neu(session, 0, QStringLiteral("B-0001"));
    const qint64 id = c.id();
    EXPECT_EQ(draw(), QStringLiteral("B-0001")) << "another workstation saves first";
    f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0002")}});  // typed by hand meanwhile
    f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}, {S::bes_nextid, Value("B-0003")}});  // another kind does not count
    purchase::PurchaseDocument doc(session, context(), QStringLiteral("BE"));
    ASSERT_TRUE(doc.speichern());
    EXPECT_EQ(nummer(id), QStringLiteral("B-0003"));
    // The row is no longer new, so it keeps its number. Had this save drawn one, the draw() below
    // would return B-0005 instead of B-0004.
    ASSERT_TRUE(doc.speichern());
    EXPECT_EQ(nummer(id), QStringLiteral("B-0003"));
    EXPECT_EQ(draw(), QStringLiteral("B-0004")) << "the second save drew nothing";

    // Two new documents of one folder key on two workstations.
    db::DataSession second(tenant_->db());
    // The range now stands at B-0005, the very number both documents carry provisionally. The
    // first save takes it, so the second must end on another one. Separate sessions keep a and b
    // on their own rows.
    db::Cursor& a = neu(second, 0, QStringLiteral("B-0005"));
    purchase::PurchaseDocument first(second, context(), QStringLiteral("BE"));
    db::DataSession third(tenant_->db());
    db::Cursor& b = neu(third, 0, QStringLiteral("B-0005"));
    purchase::PurchaseDocument other(third, context(), QStringLiteral("BE"));
    ASSERT_TRUE(first.speichern());
    ASSERT_TRUE(other.speichern());
    EXPECT_NE(nummer(a.id()), nummer(b.id()));
}

TEST_P(PurchaseDocumentTest, TheSalesDocumentLinkPrefersTheOrderAndALockedOneStopsBeforeAnythingIsWritten) {
    namespace A = F::auftrag;
    // Both sales documents share the number A-100. The one with status 10 is inserted first, so a
    // lookup that simply took the earliest match would link the wrong id.
    const qint64 angebot = f_->insert(A::kTable, {{A::auf_nstatus, Value(10)}, {A::auf_cfaufnr, Value("A-100")}});
    const qint64 auftrag = f_->insert(A::kTable, {{A::auf_nstatus, Value(11)}, {A::auf_cfaufnr, Value("A-100")}});
    db::DataSession session(tenant_->db());
    db::Cursor& c = neu(session, 0, QStringLiteral("B-0001"), {{S::bes_caufnr, Value("A-100")}});
    const qint64 id = c.id();
    purchase::PurchaseDocument doc(session, context(), QStringLiteral("BE"));
    ASSERT_TRUE(doc.speichern());
    EXPECT_EQ(f_->value(S::kTable, id, S::bes_naufid).toInt(), auftrag);
    (void)angebot;

    tenant_->db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", A::kTable, A::auf_lsperre2, A::auf_nid), {true, auftrag});
    // This moves the shared cursor away from the first document; c and d stand on the new row from
    // here on.
    db::Cursor& d = neu(session, 0, QStringLiteral("B-0002"), {{S::bes_caufnr, Value("A-100")}, {S::bes_naufid, Value(auftrag)}});
    const qint64 gesperrt = d.id();
    purchase::PurchaseDocument zweiter(session, context(), QStringLiteral("BE"));
    // The service is not handed to the document, so it has to exist before the save whose messages
    // it records.
    frame::ScriptedMessageService messages;
    EXPECT_FALSE(zweiter.speichern());
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Der Auftrag \"A-100\" ist gesperrt!")});
    EXPECT_EQ(f_->count(S::kTable, db::sqlText(u"{} = ?", S::bes_nid), {gesperrt}), 0) << "nothing written";
    // B-0001 went to the first save. Getting B-0002 here shows that the lock is checked before a
    // number is lost.
    EXPECT_EQ(draw(), QStringLiteral("B-0002")) << "no number consumed";

    d.markDeleted();  // the refused new document is given up
    // The cursor must return to the first document before its field is changed.
    ASSERT_TRUE(c.locateById(id));
    c.setValue(n(S::bes_caufnr), QString());
    // The order is still locked, yet this save succeeds: with the number emptied, the document no
    // longer refers to it.
    ASSERT_TRUE(doc.speichern(true));
    EXPECT_EQ(f_->value(S::kTable, id, S::bes_naufid).toInt(), 0) << "an emptied number drops the link";
}

// A return of 5 linked 3 + 2 issues −3 and −2; printing again changes nothing; a refused
// posting leaves nothing written, the number included.
TEST_P(PurchaseDocumentTest, AReturnIssuesPerLinkAndReplacesItsPostings) {
    const qint64 place = f_->place(QStringLiteral("Hauptlager"), true);
    const qint64 article = f_->article(QStringLiteral("Winkel"));
    const qint64 parcel = f_->parcel(article, place, "20");
    const qint64 x = f_->orderPosition(article);
    const qint64 y = f_->orderPosition(article);
    db::DataSession session(tenant_->db());
    db::Cursor& c = neu(session, 2, QStringLiteral("B-0001"));
    const qint64 id = c.id();
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_nartid, Value(article)}, {B::bdt_nlplid, Value(place)},
                                              {B::bdt_nmenge, Value::numeric(dec("5"), 3)}});
    const qint64 l1 = f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nadtid, Value(x)}, {L::aub_nmenge, Value::numeric(dec("3"), 3)}});
    f_->insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nadtid, Value(y)}, {L::aub_nmenge, Value::numeric(dec("2"), 3)}});
    purchase::PurchaseDocument doc(session, context(), QStringLiteral("BE"));
    ASSERT_TRUE(doc.speichern());
    EXPECT_EQ(f_->stock(parcel), dec("20")) << "a plain save posts nothing";
    ASSERT_TRUE(doc.speichern2());
    EXPECT_EQ(f_->stock(parcel), dec("15"));
    namespace M = F::lagerbewegungen;
    // Stock alone could not tell one movement of -5 from two, so the movements are counted per
    // link.
    EXPECT_EQ(f_->count(M::kTable, db::sqlText(u"{} = ? AND {} = ? AND {} = -3", M::lag_nbtdid, M::lag_nadtid, M::lag_nmenge), {pos, x}), 1);
    EXPECT_EQ(f_->count(M::kTable, db::sqlText(u"{} = ? AND {} = ? AND {} = -2", M::lag_nbtdid, M::lag_nadtid, M::lag_nmenge), {pos, y}), 1);
    EXPECT_EQ(f_->value(L::kTable, l1, L::aub_nmenge2).toDecimal(), dec("3"));
    // Both this call and ok() post again. If postings were added rather than replaced, the stock
    // would fall from 15 to 10 and then to 5.
    ASSERT_TRUE(doc.speichern2());
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(f_->stock(parcel), dec("15")) << "printed again: replaced, not added";

    db::Cursor& r = neu(session, 2, QStringLiteral("B-0002"));
    const qint64 zweite = r.id();
    f_->insert(B::kTable, {{B::bdt_nbesid, Value(zweite)}, {B::bdt_nartid, Value(article)}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)}});
    // Article id 0 triggers the refusal. The position before it names a real article, so a partly
    // kept posting would lower the stock to 14.
    f_->insert(B::kTable, {{B::bdt_nbesid, Value(zweite)}, {B::bdt_nartid, Value(qint64(0))}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)}});
    purchase::PurchaseDocument refused(session, context(), QStringLiteral("BE"));
    frame::ScriptedMessageService messages;
    EXPECT_FALSE(refused.speichern2());
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().front().text.contains(QStringLiteral("kein Artikel eingegeben")));
    EXPECT_EQ(f_->stock(parcel), dec("15"));
    EXPECT_EQ(f_->count(S::kTable, db::sqlText(u"{} = ?", S::bes_nid), {zweite}), 0);
    EXPECT_EQ(draw(), QStringLiteral("B-0002")) << "the number went back with the rollback";
}

TEST_P(PurchaseDocumentTest, TheFirstOrderOfANewSupplierRatesIt) {
    namespace D = F::adresse;
    namespace J = F::journal;
    const qint64 supplier = f_->insert(D::kTable, {{D::adr_cname, Value("Neu GmbH")}, {D::adr_nstatus, Value(5)}});
    db::DataSession session(tenant_->db());
    f_->insert(F::anschrift::kTable, {{F::anschrift::ans_nadrid, Value(supplier)}, {F::anschrift::ans_nstans, Value(0)},
                                      {F::anschrift::ans_mans, Value::memo(QStringLiteral("Neu GmbH\nHafenstr. 1\n20457 Hamburg"))}});
    db::Cursor& c = neu(session, 0, QStringLiteral("B-0001"), {{S::bes_nadrid, Value(supplier)}});
    const qint64 id = c.id();
    // 2 × 4.25 gives the document value of 8.50 expected below.
    f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_nmenge, Value::numeric(dec("2"), 3)}, {B::bdt_npreis, Value::numeric(dec("4.25"), 2)}});
    purchase::PurchaseDocument doc(session, context(), QStringLiteral("BE"));
    frame::ScriptedMessageService messages;
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Lieferant wurde jetzt nach 3 Lieferungen erstbewertet")});
    // The supplier moves from status 5 to 1, and a second ok() then adds neither a message nor a
    // rating.
    EXPECT_EQ(f_->value(D::kTable, supplier, D::adr_nstatus).toInt(), 1);
    EXPECT_EQ(f_->count(J::kTable, db::sqlText(u"{} = ? AND {} = 1 AND {} = ' A'", J::jou_nadrid, J::jou_nstatus, J::jou_mbem), {supplier}), 1);
    EXPECT_EQ(f_->value(S::kTable, id, S::bes_ngeswert).toDecimal(), dec("8.50"));
    EXPECT_EQ(f_->value(S::kTable, id, S::bes_mans).toString(), QStringLiteral("Neu GmbH\nHafenstr. 1\n20457 Hamburg")) << "the empty postal block";
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(messages.shown().size(), 1u) << "rated once";
}

// Each refusing check shows its message and writes nothing, the number included.
TEST_P(PurchaseDocumentTest, ChecksRefuseBeforeAnythingIsWritten) {
    // A null setting changes no setting, and answer 0 queues no answer. neu() fills neither
    // subject nor account, so switching on a mandatory setting is enough to cause a refusal.
    const struct {
        const char* name;
        const char* setting;
        int kind;
        bool dldate;
        int answer;
        const char* text;  // null: the save goes through
    } table[] = {
        {"subject mandatory", "Pflichteingabe Betreff", 0, true, 0, "Bitte geben Sie einen Betreff ein"},
        {"account mandatory", "Pflichteingabe Konto", 0, true, 0, "Bitte geben Sie ein Aufwandskonto an"},
        {"no account on a supplied-material note", "Pflichteingabe Konto", 6, true, 0, nullptr},
        {"no delivery date, No", nullptr, 0, false, frame::ResultNo, "Sie haben keinen Liefertermin eingegeben, trotzdem weiter?"},
        {"no delivery date on a request", nullptr, 1, false, 0, nullptr},
    };
    for (const auto& r : table) {
        SCOPED_TRACE(r.name);
        if (r.setting)
            frame::saveglobsetting(QString::fromUtf8(r.setting), QStringLiteral("1"));
        // A session per row keeps a refused, still buffered document out of the next save.
        db::DataSession session(tenant_->db());
        db::Cursor& c = neu(session, r.kind, QStringLiteral("B-0001"));
        if (!r.dldate)
            c.setValue(n(S::bes_dldate), QDate());
        const qint64 id = c.id();
        purchase::PurchaseDocument doc(session, context(), QStringLiteral("BE"));
        frame::ScriptedMessageService messages;
        if (r.answer)
            messages.answerMessage(r.answer);
        // EXPECT lets the loop continue after a failure and reach the reset of the setting below;
        // a setting left on would make later rows fail too.
        EXPECT_EQ(doc.speichern(), r.text == nullptr);
        EXPECT_EQ(messages.shownTexts(), r.text ? QStringList{QString::fromUtf8(r.text)} : QStringList{});
        EXPECT_EQ(f_->count(S::kTable, db::sqlText(u"{} = ?", S::bes_nid), {id}), r.text ? 0 : 1);
        if (r.setting)
            frame::saveglobsetting(QString::fromUtf8(r.setting), QStringLiteral("0"));
    }
    // The rows with kind 6 and kind 1 are saved and take B-0001 and B-0002. A refused row that
    // drew a number would push this result higher.
    EXPECT_EQ(draw(), QStringLiteral("B-0003")) << "only the two saves that went through drew";
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseDocumentTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
