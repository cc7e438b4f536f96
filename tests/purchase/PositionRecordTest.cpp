// Link spread, call-off sums, certificate state and journal entries on stored rows.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/Abrufmengen.h"
#include "purchase/BestellJournal.h"
#include "purchase/Verknuepfungen.h"
#include "purchase/Zeugnisstatus.h"
#include "stock/RowWriter.h"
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

// The links are served front to back, and each takes the smaller of its share and what is left: 7
// over 5 and 5 gives 5, then 2. The result has one entry per link, also for links that get
// nothing.
TEST(PositionRecord, SharesTakeTheQuantityInStoredOrder) {
    // 12 over 5 and 5 leaves 2 undistributed, and no link goes above its share. A share of 0 uses
    // nothing up, so the next link still gets the whole 3.
    const struct {
        std::vector<const char*> anteile;
        const char* menge;
        std::vector<const char*> erwartet;
    } table[] = {{{"5", "5"}, "7", {"5", "2"}},
                 {{"5", "5"}, "12", {"5", "5"}},
                 {{"5", "5"}, "0", {"0", "0"}},
                 {{"0", "4"}, "3", {"0", "3"}},
                 {{}, "3", {}}};
    for (const auto& row : table) {
        std::vector<db::Decimal> anteile;
        for (const char* a : row.anteile)
            anteile.push_back(dec(a));
        const auto verteilt = purchase::anteileVerteilen(anteile, dec(row.menge));
        // Stops here on a mismatch because the loop indexes both lists by the same i.
        ASSERT_EQ(verteilt.size(), row.erwartet.size());
        for (std::size_t i = 0; i < verteilt.size(); ++i)
            EXPECT_EQ(verteilt[i], dec(row.erwartet[i])) << row.menge << " link " << i;
    }
}

// The rows fix an order of precedence that is not the plain maximum: 4 beats 2 and 3, 2 beats 3,
// and 3 beats 1. Without positions the state is 1, and a cancelled document gives 0 whatever its
// positions say.
TEST(PositionRecord, DocumentCertificateState) {
    const struct {
        std::vector<int> status;
        bool storno;
        int erwartet;
    } table[] = {{{1, 3, 3}, false, 3}, {{1, 2, 3}, false, 2}, {{2, 4}, false, 4}, {{0, 1}, false, 1},
                 {{3, 3}, true, 0},     {{}, false, 1},        {{3, 4}, false, 4}};
    for (const auto& row : table)
        EXPECT_EQ(purchase::dokumentZeugnisstatus(row.status, row.storno), row.erwartet);
}

namespace {
class PositionRecordDb : public ::testing::TestWithParam<db::Engine> {
protected:
    // The reason callback and the setting outlive a test. The callbacks also capture a local
    // counter by reference, so one left installed would refer to a variable that is gone.
    void TearDown() override {
        purchase::setBestellJournalBegruendung({});
        frame::saveglobsetting(QStringLiteral("Pflichteingabe JournalBestellung"), QStringLiteral("0"));
    }
    // Inserts a position of the document with the given quantity. The extra fields are appended
    // after the two basic ones, so they should not name the document or the quantity again.
    qint64 position(test::StockFixture& f, qint64 doc, const char* menge, stock::FieldValues more = {}) {
        stock::FieldValues v{{B::bdt_nbesid, Value(doc)}, {B::bdt_nmenge, Value::numeric(dec(menge), 3)}};
        v.insert(v.end(), more.begin(), more.end());
        return f.insert(B::kTable, v);
    }
};
}  // namespace

TEST_P(PositionRecordDb, DeliveredAndInvoicedQuantitiesSpreadOverTheLinks) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    const qint64 doc = f.insert(S::kTable, {});
    // Delivered 7 and invoiced 12 are spread separately over the same two links: 5 and 2 for the
    // first, 5 and 5 for the second with 2 left over.
    const qint64 pos = position(f, doc, "10", {{B::bdt_nmenge2, Value::numeric(dec("7"), 3)}, {B::bdt_nueber, Value::numeric(dec("12"), 3)}});
    const qint64 first = f.insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nmenge, Value::numeric(dec("5"), 3)}});
    const qint64 second = f.insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nmenge, Value::numeric(dec("5"), 3)}});
    db::DataSession session(tenant.db());
    purchase::verknuepfungenVerteilen(session, pos);
    EXPECT_EQ(f.value(L::kTable, first, L::aub_nmenge2).toDecimal(), dec("5"));
    EXPECT_EQ(f.value(L::kTable, second, L::aub_nmenge2).toDecimal(), dec("2"));
    EXPECT_EQ(f.value(L::kTable, first, L::aub_nueber).toDecimal(), dec("5"));
    EXPECT_EQ(f.value(L::kTable, second, L::aub_nueber).toDecimal(), dec("5")) << "the excess stays on the position";
    // Changes the stored row past the session. The second link can rise from 2 to 5 only if the
    // next call reads the delivered quantity anew.
    tenant.db().exec(db::sqlText(u"UPDATE {} SET {} = 12 WHERE {} = ?", B::kTable, B::bdt_nmenge2, B::bdt_nid), {pos});
    purchase::verknuepfungenVerteilen(session, pos);
    EXPECT_EQ(f.value(L::kTable, second, L::aub_nmenge2).toDecimal(), dec("5"));
}

// The sum goes into bdt_nmenge3 of the parent and covers the positions whose bdt_nparent names it:
// 30 + 12.5 = 42.5.
TEST_P(PositionRecordDb, ACallOffPositionSumsThePositionsCalledOffFromIt) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    const qint64 abruf = f.insert(S::kTable, {{S::bes_nstatus, Value(5)}});
    const qint64 order = f.insert(S::kTable, {});
    const qint64 parent = position(f, abruf, "100");
    const qint64 a = position(f, order, "30", {{B::bdt_nparent, Value(parent)}});
    const qint64 b = position(f, order, "12.5", {{B::bdt_nparent, Value(parent)}});
    // Has no parent and must stay out of the sum, which would otherwise be 141.5.
    position(f, order, "99");
    db::DataSession session(tenant.db());
    purchase::abrufmengeAktualisieren(session, parent);
    EXPECT_EQ(f.value(B::kTable, parent, B::bdt_nmenge3).toDecimal(), dec("42.5"));
    // With both children gone nothing is left to add, and the parent must drop to 0 instead of
    // keeping 42.5.
    session.deleteWhere(QString::fromUtf8(B::kTable), db::sqlText(u"{} IN (?, ?)", B::bdt_nid), {a, b});
    purchase::abrufmengeAktualisieren(session, parent);
    EXPECT_EQ(f.value(B::kTable, parent, B::bdt_nmenge3).toDecimal(), dec("0")) << "the last called-off position deleted";
    purchase::abrufmengeAktualisieren(session, 0);  // no parent: nothing to do
}

TEST_P(PositionRecordDb, CertificateStateGoesIntoTheCurrentDocumentRowUnsaved) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    const qint64 doc = f.insert(S::kTable, {{S::bes_nzeugnis, Value(1)}});
    // Of the states 1, 2 and 3 the 2 takes precedence, so a routine taking the highest number
    // would fail here.
    for (int s : {1, 2, 3})
        position(f, doc, "1", {{B::bdt_nzeugnis, Value(s)}});
    db::DataSession session(tenant.db());
    db::Cursor& c = session.openTable(QString::fromUtf8(S::kTable), {}, db::OpenSpec::byKey(QString::fromUtf8(S::bes_nid), doc));
    // The routine works on the cursor's current row, so the cursor must stand on the document
    // first.
    ASSERT_TRUE(c.first());
    purchase::zeugnissePruefen(c);
    EXPECT_EQ(c.value(QString::fromUtf8(S::bes_nzeugnis)).toInt(), 2);
    EXPECT_EQ(f.value(S::kTable, doc, S::bes_nzeugnis).toInt(), 1) << "the caller saves";
    // Set in the buffer and never saved: the 0 that follows shows that the flag is read from the
    // cursor's row and not from the table.
    c.setValue(QString::fromUtf8(S::bes_lohne), Value(true));
    purchase::zeugnissePruefen(c);
    EXPECT_EQ(c.value(QString::fromUtf8(S::bes_nzeugnis)).toInt(), 0);
}

// The entry is written at once and stays when the document's changes are dropped; the reason
// dialog is for orders only and only with the setting.
TEST_P(PositionRecordDb, JournalEntriesAreWrittenAtOnce) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    namespace J = F::journal;
    const qint64 doc = f.insert(S::kTable, {});
    int gefragt = 0;
    // Takes the place of the reason dialog. It receives the cursor of the new entry and writes
    // into its buffer; the text is found in the stored row later, so the entry must be saved after
    // the callback has run.
    purchase::setBestellJournalBegruendung([&](db::Cursor& c) {
        ++gefragt;
        c.setValue(QString::fromUtf8(J::jou_mtext), Value::memo(QStringLiteral("telefonisch")));
    });
    db::DataSession form(tenant.db());
    db::Cursor& c = form.openTable(QString::fromUtf8(S::kTable), {}, db::OpenSpec::byKey(QString::fromUtf8(S::bes_nid), doc));
    c.first();
    // Gives the form a pending change, so that the revert below has something to drop.
    c.setValue(QString::fromUtf8(S::bes_dldate), Value(QDate(2027, 3, 1)));
    // The entry is given the database and not the form's session, which keeps it out of reach of
    // the form's revert. The second value is the document kind, 0 for an order here and 1 for a
    // price request further down.
    const qint64 ohneWert = purchase::bestellJournal(tenant.db(), {doc, 0, purchase::kJournalGutschriftErwartet, {}, 0, {}});
    form.revertAll();
    // An entry passed without a value stores this text instead of staying empty.
    EXPECT_EQ(f.value(J::kTable, ohneWert, J::jou_mbem).toString(), QStringLiteral(".F."));
    EXPECT_EQ(f.value(J::kTable, ohneWert, J::jou_naufid).toInt(), doc);
    EXPECT_EQ(f.value(J::kTable, ohneWert, J::jou_nstatus).toInt(), 122);
    EXPECT_EQ(gefragt, 0) << "without the setting no reason is asked";

    // Switched on midway with the same callback installed, so the counter going from 0 to 1 can
    // come from nothing but the setting.
    frame::saveglobsetting(QStringLiteral("Pflichteingabe JournalBestellung"), QStringLiteral("1"));
    const qint64 auftrag = purchase::bestellJournal(tenant.db(), {doc, 0, purchase::kJournalLiefertermin, QStringLiteral("01.03.2027"), 0, {}});
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(f.value(J::kTable, auftrag, J::jou_mtext).toString(), QStringLiteral("telefonisch"));
    EXPECT_EQ(f.value(J::kTable, auftrag, J::jou_mbem).toString(), QStringLiteral("01.03.2027"));
    // Same event and setting as before, but document kind 1, so the counter stays at 1.
    purchase::bestellJournal(tenant.db(), {doc, 1, purchase::kJournalLiefertermin, QStringLiteral("02.03.2027"), 0, {}});
    EXPECT_EQ(gefragt, 1) << "a price request never asks";
}

// The certificate events of a position: written at once, never asking a reason, and shown
// per kind as time and user, then the remark.
TEST_P(PositionRecordDb, CertificateEventsOfAPositionAndTheirTooltip) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    namespace J = F::journal;
    namespace P = F::person;
    const qint64 user = f.insert(P::kTable, {{P::per_cname, Value("Kurz")}});
    // The journal takes the user from the global login, and the tooltip shows that person's short
    // name.
    frame::appContext().user.nuserlogin = int(user);
    // With the setting on and a callback installed, a count of 0 proves that position events skip
    // the question rather than lacking the means to ask it.
    frame::saveglobsetting(QStringLiteral("Pflichteingabe JournalBestellung"), QStringLiteral("1"));
    int gefragt = 0;
    purchase::setBestellJournalBegruendung([&](db::Cursor&) { ++gefragt; });
    const qint64 pos = f.insert(B::kTable, {});
    // The kind is the base constant plus the certificate state; state 3 is the kind 103 asked for
    // below.
    const qint64 a = purchase::positionsJournal(tenant.db(), pos, purchase::kJournalZeugnis + 3);
    // An entry of another kind between the two, which the text for 103 must leave out.
    purchase::positionsJournal(tenant.db(), pos, purchase::kJournalZeugnis + 2);
    const qint64 b = purchase::positionsJournal(tenant.db(), pos, purchase::kJournalZeugnis + 3);
    db::DataSession s(tenant.db());
    // Just the later entry gets a remark, so the text shows one entry with and one without.
    stock::updateRow(s, J::kTable, J::jou_nid, b, {{J::jou_mbem, Value::memo(QStringLiteral("nachgereicht"))}});
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(f.value(J::kTable, a, J::jou_naufid).toInt(), pos);
    // Taken from the stored row and not from the clock, as the seconds could differ.
    const QString zeit = f.value(J::kTable, a, J::jou_derst).toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // Each line ends in CR: the first entry gives one line, the second gives its line and the
    // remark, and the split adds an empty piece after the last CR, four in all.
    const QStringList zeilen = purchase::positionsJournalText(tenant.db(), pos, 103).split(QLatin1Char('\r'));
    ASSERT_EQ(zeilen.size(), 4) << "two rows of kind 103, the first without remark, and the final CR";
    EXPECT_EQ(zeilen[0], zeit + QStringLiteral(" Kurz"));
    EXPECT_EQ(zeilen[2], QStringLiteral("nachgereicht"));
    // A kind without entries gives an empty text, without even a CR.
    EXPECT_TRUE(purchase::positionsJournalText(tenant.db(), pos, 101).isEmpty());
    frame::saveglobsetting(QStringLiteral("Pflichteingabe JournalBestellung"), QStringLiteral("0"));
    purchase::setBestellJournalBegruendung({});
    // TearDown puts back the setting and the callback but not the login, so that is done here.
    frame::appContext().user.nuserlogin = 0;
}

// The split brings the links' shares in line with the quantity in stored order; a larger
// quantity leaves the excess on the position; with lnosave the shares stay buffered.
TEST_P(PositionRecordDb, TheSplitFitsTheSharesToTheQuantity) {
    test::PurchaseTenant& tenant = test::PurchaseTenant::forEngine(GetParam());
    test::StockFixture f(tenant.db());
    // A quantity of 3 over shares of 2, 2 and 2 leaves 2, 1 and 0: the link in the middle is cut
    // and the last one is emptied. Shares are cut but never raised, so 12 leaves 5 and 5 as they
    // were.
    const struct {
        const char* menge;
        std::vector<const char*> vorher, nachher;
    } table[] = {
        {"7", {"5", "5"}, {"5", "2"}},
        {"12", {"5", "5"}, {"5", "5"}},
        {"3", {"2", "2", "2"}, {"2", "1", "0"}},
        {"2", {"4"}, {"2"}},
    };
    for (const auto& r : table) {
        const qint64 pos = f.insert(B::kTable, {{B::bdt_nmenge, Value::numeric(dec(r.menge), 3)}});
        std::vector<qint64> links;
        for (const char* a : r.vorher)
            links.push_back(f.insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nmenge, Value::numeric(dec(a), 3)}}));
        db::DataSession session(tenant.db());
        // Called without the third argument, so the new shares are saved and the fixture can read
        // them from the table.
        ASSERT_TRUE(purchase::bestellAufteilen(session, pos));
        for (std::size_t i = 0; i < links.size(); ++i)
            EXPECT_EQ(f.value(L::kTable, links[i], L::aub_nmenge).toDecimal(), dec(r.nachher[i])) << r.menge << " link " << i;
    }
    // From the editor's buffer, left unsaved.
    const qint64 pos = f.insert(B::kTable, {{B::bdt_nmenge, Value::numeric(dec("9"), 3)}});
    const qint64 link = f.insert(L::kTable, {{L::aub_nbdtid, Value(pos)}, {L::aub_nmenge, Value::numeric(dec("9"), 3)}});
    db::DataSession editor(tenant.db());
    db::Cursor& c = editor.openTable(QString::fromUtf8(B::kTable), {}, db::OpenSpec::byKey(QString::fromUtf8(B::bdt_nid), pos));
    ASSERT_TRUE(c.first());
    // The buffer says 4 while the table still says 9; the split must use the buffer of the session
    // it is given.
    c.setValue(QString::fromUtf8(B::bdt_nmenge), Value::numeric(dec("4"), 3));
    ASSERT_TRUE(purchase::bestellAufteilen(editor, pos, true));
    EXPECT_EQ(f.value(L::kTable, link, L::aub_nmenge).toDecimal(), dec("9")) << "nothing saved";
    // This test opens no link cursor itself. The split opened it in the editor's session under the
    // table name, and it holds the unsaved shares.
    db::Cursor& l = *editor.cursor(QString::fromUtf8(L::kTable));
    ASSERT_TRUE(l.locateById(link));
    EXPECT_EQ(l.value(QString::fromUtf8(L::aub_nmenge)).toDecimal(), dec("4"));
}

// The database tests run once per engine; the two plain tests above need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, PositionRecordDb, ::testing::ValuesIn(test::engines()), test::EngineParamName());
