// Commands and checks of the purchase position editor: price into the bill of material, the
// certificate option with its journal, the expense account against the document's VAT kind.
#include "frame/core/AppContext.h"
#include "purchase/BestellJournal.h"
#include "purchase/positions/Kontopruefung.h"
#include "purchase/positions/Stuecklistenpreis.h"
#include "purchase/positions/Zeugnisoption.h"
#include "tests/purchase/positions/PositionsTest.h"

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace S = F::bestell;
namespace T = F::stueckliste;
namespace L = F::stubestell;

namespace {

class PositionsbefehleTest : public test::PositionsTest {};

TEST(StuecklistenpreisTest, PricePerUnitLessTheDocumentsDiscount) {
    EXPECT_EQ(purchase::positions::stuecklistenpreis(dec("200.00"), 100, dec("10")), dec("1.80"));
    EXPECT_EQ(purchase::positions::stuecklistenpreis(dec("7.25"), 0, dec("0")), dec("7.25")) << "a count of 0 counts 1";
}

TEST_P(PositionsbefehleTest, PriceGoesIntoTheOfferedBillOfMaterialLines) {
    const qint64 doc = beleg(0, 501, {{S::bes_nrab, Value::numeric(dec("10"), 2)}});
    const qint64 eigene = f().insert(T::kTable, {{T::stu_nek, Value::numeric(dec("9"), 2)}});
    const qint64 pos = position(doc, {{B::bdt_nstuid, Value(eigene)}});
    using purchase::positions::angeboteneStuecklistenzeile;
    EXPECT_EQ(angeboteneStuecklistenzeile(db(), pos, eigene), eigene) << "no link: the position's own line";
    const qint64 verknuepft = f().insert(T::kTable, {});
    f().insert(L::kTable, {{L::stb_nbdtid, Value(pos)}, {L::stb_nstuid, Value(verknuepft)}});
    EXPECT_EQ(angeboteneStuecklistenzeile(db(), pos, eigene), verknuepft) << "exactly one link";
    f().insert(L::kTable, {{L::stb_nbdtid, Value(pos)}, {L::stb_nstuid, Value(f().insert(T::kTable, {}))}});
    EXPECT_EQ(angeboteneStuecklistenzeile(db(), pos, eigene), 0) << "two links disable the button even with an own line";

    frame::ScriptedMessageService messages;
    messages.answerMessage(frame::ResultOk);
    db::DataSession s(db());
    const int geschrieben = purchase::positions::preisInStueckliste(s, {pos, doc, eigene, dec("200.00"), 100, 3, 4});
    EXPECT_EQ(geschrieben, 3);
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Preis wurde in Stückliste eingetragen")});
    for (qint64 zeile : {eigene, verknuepft}) {
        EXPECT_EQ(wert(T::kTable, zeile, T::stu_nek).toDecimal(), dec("1.80"));
        EXPECT_EQ(wert(T::kTable, zeile, T::stu_nadrid).toInt(), 501);
        EXPECT_EQ(wert(T::kTable, zeile, T::stu_nbdtid).toInt(), pos);
        EXPECT_EQ(wert(T::kTable, zeile, T::stu_neinid).toInt(), 3);
        EXPECT_EQ(wert(T::kTable, zeile, T::stu_neinid2).toInt(), 4);
    }
}

TEST_P(PositionsbefehleTest, NoLineToWriteSaysSo) {
    const qint64 doc = beleg(0, 501);
    const qint64 pos = position(doc);
    frame::ScriptedMessageService messages;
    messages.answerMessage(frame::ResultOk);
    db::DataSession s(db());
    EXPECT_EQ(purchase::positions::preisInStueckliste(s, {pos, doc, 0, dec("5"), 1, 0, 0}), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Preis konnte nicht eingetragen werden"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Stückliste nicht gefunden"));
}

TEST_P(PositionsbefehleTest, CertificateOptionWritesItsJournalKind) {
    namespace P = F::person;
    const qint64 user = f().insert(P::kTable, {{P::per_cname, Value("Meier")}});
    frame::appContext().user.nuserlogin = int(user);
    const qint64 pos = position(beleg(0), {{B::bdt_nzeugnis, Value(1)}});
    db::DataSession s(db());
    db::Cursor& c = s.openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::bdt_nid), pos));
    c.first();
    purchase::positions::zeugnisstatusAendern(s, 3);
    EXPECT_EQ(c.value(n(B::bdt_nzeugnis)).toInt(), 3);
    EXPECT_EQ(f().count(F::journal::kTable, QStringLiteral("jou_nstatus = 103 AND jou_naufid = ?"), {pos}), 1);
    EXPECT_TRUE(purchase::positionsJournalText(db(), pos, 103).contains(QStringLiteral("Meier")));
    EXPECT_TRUE(purchase::positionsJournalText(db(), pos, 102).isEmpty());
    frame::appContext().user.nuserlogin = 0;
}

TEST(ZeugnisoptionTest, CertificateTextAsksForACertificate) {
    using purchase::positions::zeugnisstatusNachText;
    EXPECT_EQ(zeugnisstatusNachText(QStringLiteral("3.1 nach EN 10204"), 1), 2);
    EXPECT_EQ(zeugnisstatusNachText(QStringLiteral("3.1"), 0), 2);
    EXPECT_EQ(zeugnisstatusNachText(QStringLiteral("3.1"), 3), 3);
    EXPECT_EQ(zeugnisstatusNachText(QStringLiteral("  "), 1), 1);
}

TEST_P(PositionsbefehleTest, ExpenseAccountMustMatchTheDocumentsTaxKind) {
    namespace K = F::konten;
    namespace U = F::umsatzsteuer;
    f().insert(K::kTable, {{K::kon_ckonto, Value("3400")}, {K::kon_nust, Value(1)}});
    f().insert(K::kTable, {{K::kon_ckonto, Value("4980")}, {K::kon_nust, Value(0)}});
    const qint64 inland = f().insert(U::kTable, {{U::ums_nart, Value(1)}});
    const qint64 eu = f().insert(U::kTable, {{U::ums_nart, Value(2)}});
    const qint64 mitInland = beleg(0, 0, {{S::bes_nust, Value(inland)}});
    const qint64 mitEu = beleg(0, 0, {{S::bes_nust, Value(eu)}});
    const qint64 ohne = beleg(0);
    const struct {
        const char* konto;
        qint64 besid;
        bool ok;
    } faelle[] = {
        {"3400", mitInland, true}, {" 3400 ", mitEu, false}, {"3400", ohne, false},
        {"4980", mitEu, true},     {"9999", mitEu, true},    {"", ohne, true},
    };
    for (const auto& fall : faelle) {
        frame::ScriptedMessageService messages;
        messages.answerMessage(frame::ResultOk);
        EXPECT_EQ(purchase::positions::aufwandskontoPruefen(db(), QString::fromUtf8(fall.konto), fall.besid), fall.ok) << fall.konto;
        EXPECT_EQ(messages.shownTexts().size(), fall.ok ? 0 : 1) << fall.konto;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionsbefehleTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
