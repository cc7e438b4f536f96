// The rules the purchase document form computes headless: the totals of the page "Daten" and
// the fixed price, the position tree, the position commands, the small checks of the header,
// the mail take-over and the archive commands.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "masters/ArchivBruecke.h"
#include "masters/EmlMail.h"
#include "masters/MailElement.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/ini/Cp1252.h"
#include "platform/expr/Functions.h"
#include "purchase/BestellArchiv.h"
#include "purchase/BestellAufgaben.h"
#include "purchase/BestellArten.h"
#include "purchase/BestellRechnungen.h"
#include "purchase/Betraege.h"
#include "purchase/Bestellbaum.h"
#include "purchase/Formpruefungen.h"
#include "purchase/Kopfsummen.h"
#include "purchase/Lieferantenwechsel.h"
#include "purchase/MailUebernahme.h"
#include "purchase/Positionsbefehle.h"
#include "sales/receivables/Registration.h"
#include "sales/receivables/Zahlungskonten.h"
#include "tests/masters/ArchivSchleife.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace G = F::posgruppen;

namespace {

// The schema constants are plain char pointers. Cursors and sessions take QString names, so the
// constants pass through here, while the stock fixture takes them as they are.
QString n(const char* name) { return QString::fromUtf8(name); }

// Two views of the same database meet in these tests. f_ inserts rows and reads what is stored,
// whereas session_ opens cursors that buffer changes until a commit. Comparing the two shows
// whether a rule stores at once or only with the document.
class BestellformRegelnTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The tenant comes first because the fixture and the session are both built on its database.
    // They are made anew for each test, so buffers and open cursors don't carry over.
    void SetUp() override {
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
        session_ = std::make_unique<db::DataSession>(tenant_->db());
    }
    // The archive bridge and the two settings are global and would outlive the fixture. A step
    // left in "schritte" would change the numbering in a later test, and a path left in "elopath"
    // would keep the archive commands visible.
    void TearDown() override {
        masters::setArchivBruecke(nullptr);
        frame::saveglobsetting(QStringLiteral("schritte"), QString());
        frame::saveglobsetting(QStringLiteral("elopath"), QString());
    }
    db::Database& db() { return tenant_->db(); }
    // Inserts a purchase document with status 0 and returns its id. The list is taken by value, so
    // the caller's fields can be completed here without touching the caller's copy.
    qint64 beleg(stock::FieldValues more = {}) {
        more.push_back({S::bes_nstatus, Value(0)});
        return f_->insert(S::kTable, more);
    }
    // Quantity and price come as text and go through dec, so a value such as 0.333 doesn't pass
    // through a binary floating-point number. Group 0 means ungrouped. Only bdt_nmenge is set
    // here; a test that needs bdt_nmenge2 or the list price bdt_npreis2 adds it through more.
    qint64 position(qint64 besid, const char* npos, const char* menge, const char* preis, qint64 gruppe = 0,
                    stock::FieldValues more = {}) {
        more.push_back({B::bdt_nbesid, Value(besid)});
        more.push_back({B::bdt_npos, Value(npos)});
        more.push_back({B::bdt_nmenge, Value(dec(menge))});
        more.push_back({B::bdt_npreis, Value(dec(preis))});
        more.push_back({B::bdt_npogid, Value(gruppe)});
        return f_->insert(B::kTable, more);
    }
    // The sort number is stored twice, as the number and as the text of pog_cpos. A group with
    // sort 1 therefore appears in the tree with "1" in its first column.
    qint64 gruppe(qint64 besid, const char* name, int sort) {
        return f_->insert(G::kTable, {{G::pog_nbesid, Value(besid)}, {G::pog_cgrp, Value(name)}, {G::pog_nsort, Value(sort)},
                                      {G::pog_cpos, Value(QString::number(sort))}});
    }
    // Opens the one header row by its own id. The table name doubles as the name of the cursor in
    // the session, so a test that needs another document first closes the cursor or starts a new
    // session.
    db::Cursor& bestell(qint64 id) { return session_->openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), id)); }
    // Keyed by the document's id and not by the position's, so the cursor covers the positions of
    // one document. The rules that take a position cursor work on this buffer.
    db::Cursor& positionen(qint64 besid) {
        return session_->openTable(n(B::kTable), n(B::kTable), db::OpenSpec::byKey(n(B::bdt_nbesid), besid));
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    // Held by pointer so that a test can replace it midway. A new session starts without open
    // cursors or pending changes; cursor references taken from the old one must not be used
    // afterwards.
    std::unique_ptr<db::DataSession> session_;
};

}  // namespace

// Totals over the buffered positions: each product rounded before the sum, discount, freight;
// no positions give 0 whatever the freight.
TEST_P(BestellformRegelnTest, TheHeaderTotalsRoundEachProductAndAreZeroWithoutPositions) {
    struct Fall {
        const char* name;
        std::vector<std::pair<const char*, const char*>> positionen;
        const char* rabatt;
        const char* fracht;
        const char* bestellt;
    };
    // First case: 2 x 4.00 + 1 x 2.50 = 10.50, less 12 % (1.26) = 9.24, plus 5.00 freight = 14.24.
    // Second case: 0.333 rounds to 0.33 per position, which gives 0.99, where rounding only the
    // sum of 0.999 would give 1.00. Third case: the freight of 5.00 alone doesn't make a total.
    const Fall faelle[] = {
        {"discount and freight", {{"2", "4.00"}, {"1", "2.50"}}, "12", "5.00", "14.24"},
        {"rounded products", {{"0.333", "1.00"}, {"0.333", "1.00"}, {"0.333", "1.00"}}, "0", "0", "0.99"},
        {"no positions", {}, "0", "5.00", "0.00"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 id = beleg();
        // The same quantity goes into bdt_nmenge and bdt_nmenge2, the source of the delivered
        // total. That is why one expected amount serves for both totals below.
        for (const auto& [menge, preis] : fall.positionen)
            position(id, "001", menge, preis, 0, {{B::bdt_nmenge2, Value(dec(menge))}});
        const purchase::Kopfsummen s = purchase::kopfsummen(positionen(id), id, dec(fall.rabatt), dec(fall.fracht));
        EXPECT_EQ(s.bestellt, dec(fall.bestellt));
        EXPECT_EQ(s.geliefert, dec(fall.bestellt));
        // The next round opens the same cursor name for another document, so this one is closed
        // first.
        session_->close(n(B::kTable));
    }
}

// Creating the fixed price is stored at once: the fixture already sees the prices of 0 and a
// fourth position without a commit. Removing it, tested further down, behaves differently and
// waits for the save.
TEST_P(BestellformRegelnTest, AFixedPriceZeroesTheOtherPricesAndItsAmountBecomesTheValue) {
    const qint64 id = beleg();
    const qint64 a = position(id, "001", "2", "10.00", 0, {{B::bdt_npreis2, Value(dec("10.00"))}});
    position(id, "002", "1", "5.00");
    position(id, "003", "4", "1.25");
    db::Cursor& p = positionen(id);
    // Empty discount and freight are accepted and count as none. This call also pins the starting
    // state, in which three ordinary positions don't amount to a fixed price.
    EXPECT_FALSE(purchase::kopfsummen(p, id, {}, {}).hatFestpreis);
    ASSERT_TRUE(purchase::festpreisAnlegen(p, id));
    EXPECT_EQ(f_->value(B::kTable, a, B::bdt_npreis).toDecimal(), dec("0"));
    EXPECT_EQ(f_->value(B::kTable, a, B::bdt_npreis2).toDecimal(), dec("10.00")) << "the list price stays";
    EXPECT_EQ(f_->count(B::kTable, QStringLiteral("bdt_nbesid = ?"), {id}), 4);
    purchase::Kopfsummen s = purchase::kopfsummen(p, id, dec("10"), dec("5.00"));
    EXPECT_TRUE(s.hatFestpreis);
    // The flag and the amount are separate facts. Right after creation the fixed-price position
    // exists, so the flag is set, but its amount is still 0.00.
    EXPECT_EQ(s.festpreis, dec("0.00"));

    ASSERT_TRUE(purchase::festpreisBetrag(p, id, dec("250")));
    s = purchase::kopfsummen(p, id, dec("10"), dec("5.00"));
    EXPECT_EQ(s.festpreis, dec("250.00"));
    // Discount and freight apply to the fixed price as they do to a sum of positions: 250.00 -
    // 25.00 + 5.00 = 230.00. The other positions add nothing because their prices are 0.
    EXPECT_EQ(s.bestellt, dec("230.00")) << "250 less 10 % plus 5.00";
}

// Unticking deletes the fixed-price position in the buffer only: the totals leave it out at
// once, the save stores the deletion, the other positions keep their prices of 0.
TEST_P(BestellformRegelnTest, UntickingTheFixedPriceDeletesItsPositionWithTheSave) {
    const qint64 id = beleg();
    const qint64 a = position(id, "001", "2", "10.00");
    const qint64 b = position(id, "002", "1", "5.00");
    db::Cursor& p = positionen(id);
    // Counts the stored rows that carry the fixed-price number. It goes past the session's buffer,
    // so it still finds the row while the deletion is only pending.
    const auto festpreise = [&] { return f_->count(B::kTable, QStringLiteral("bdt_nbesid = ? AND bdt_npos = ?"), {id, QString(purchase::kFestpreisNummer)}); };
    EXPECT_FALSE(purchase::festpreisEntfernen(p, id)) << "none to delete";
    ASSERT_TRUE(purchase::festpreisAnlegen(p, id));
    ASSERT_TRUE(purchase::festpreisBetrag(p, id, dec("468")));
    EXPECT_EQ(purchase::kopfsummen(p, id, {}, dec("9.00")).bestellt, dec("477.00"));
    // Puts the cursor on an ordinary position before the removal. The rule has to move through the
    // buffer to find its row, and the later check on p.id() shows that it returns to where it was.
    ASSERT_TRUE(p.locateById(b));

    ASSERT_TRUE(purchase::festpreisEntfernen(p, id));
    purchase::Kopfsummen s = purchase::kopfsummen(p, id, {}, dec("9.00"));
    EXPECT_FALSE(s.hatFestpreis);
    // Only the freight is left. The two ordinary positions still exist with prices of 0, so this
    // isn't the case without positions, where the total would be 0.00 in spite of the freight.
    EXPECT_EQ(s.bestellt, dec("9.00"));
    EXPECT_EQ(s.festpreis, dec("0.00"));
    EXPECT_EQ(p.id(), b) << "the list stays on its row";
    EXPECT_EQ(festpreise(), 1) << "stored with the document, not before";
    // A second removal finds nothing, although the row is still stored: the search goes by the
    // buffer, in which the row is already deleted.
    EXPECT_FALSE(purchase::festpreisEntfernen(p, id));

    // All rows have to be committed, because the cursor stands on position b and the pending
    // deletion belongs to another row.
    ASSERT_TRUE(session_->commit(p, db::CommitScope::AllRows).ok);
    EXPECT_EQ(festpreise(), 0);
    EXPECT_EQ(f_->count(B::kTable, QStringLiteral("bdt_nbesid = ?"), {id}), 2);
    for (const qint64 pos : {a, b})
        EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_npreis).toDecimal(), dec("0")) << "the prices are not restored";
}

// The tree: ungrouped positions first, a heading per group with its unrounded total, grouped
// positions below it; a position whose group is gone at level 1; alternating backgrounds.
TEST_P(BestellformRegelnTest, TheTreeHangsGroupedPositionsUnderAHeadingWithTheirTotal) {
    // The last column names no field. Its text comes from the function, which turns two of the
    // strings it is given into numbers and multiplies them. The unit price in the column before it
    // is read straight from the position.
    const std::vector<purchase::BaumSpalte> spalten{
        {QStringLiteral("Pos"), n(B::bdt_npos), {}, false, false, 40, 1, false},
        {QStringLiteral("Artikel"), n(B::bdt_mpos), {}, false, false, 200, 2, false},
        {QStringLiteral("EP"), n(B::bdt_npreis), {}, true, false, 60, 3, true},
        {QStringLiteral("GP"), {}, [](const QStringList& w) { return purchase::mal(expr::fn::val(w.at(3)), expr::fn::val(w.at(4))).toString(); }, true, true, 60, 4, true},
    };
    // A document without positions still gives one node, so the list isn't blank. Its daten of 0
    // tells it apart from positions, which carry their id, and from headings, which carry a
    // negative group id.
    const qint64 leer = beleg();
    std::vector<purchase::BaumKnoten> k = purchase::bestellbaum(db(), leer, spalten);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].daten, 0);
    EXPECT_EQ(k[0].zellen.value(0), QStringLiteral("Keine Position"));

    const qint64 id = beleg();
    const qint64 g = gruppe(id, "Bleche", 1);
    const qint64 p1 = position(id, "001", "2", "10.50", g);
    const qint64 p2 = position(id, "002", "3", "1.10", g);
    const qint64 frei = position(id, "003", "1", "12.35");
    // No group 999 is created, so this position points to nothing. It must still appear in the
    // tree, at level 1 and ahead of the headings, or the user would lose sight of it.
    const qint64 verwaist = position(id, "004", "1", "1.00", 999);
    // The options are the number of price decimals and whether amounts are masked. With 3 decimals
    // the unit price 12.35 reads "12,350", while the total column stays at two.
    k = purchase::bestellbaum(db(), id, spalten, {3, false});
    ASSERT_EQ(k.size(), 5u);
    EXPECT_EQ(k[0].daten, frei);
    EXPECT_EQ(k[0].zellen.value(2), QStringLiteral("12,350")) << "the unit price with the price decimals";
    EXPECT_EQ(k[0].zellen.value(3), QStringLiteral("12,35")) << "the total with two";
    EXPECT_EQ(k[1].daten, verwaist);
    EXPECT_EQ(k[1].ebene, 1) << "its group is gone: no heading";
    // A heading carries the group's id with a minus sign, so one field serves for both kinds of
    // row and the sign tells whether it is a position or a group.
    EXPECT_EQ(k[2].daten, -g);
    EXPECT_TRUE(k[2].ueberschrift);
    // The group total is 2 x 10.50 + 3 x 1.10 = 21.00 + 3.30 = 24.30. The unit price column stays
    // empty, since a group has no single price.
    EXPECT_EQ(k[2].zellen, (QStringList{QStringLiteral("1"), QStringLiteral("Bleche"), QString(), QStringLiteral("24,30")}));
    EXPECT_EQ(k[3].daten, p1);
    EXPECT_EQ(k[3].ebene, 2);
    EXPECT_EQ(k[4].daten, p2);
    EXPECT_EQ(k[4].ebene, 2);
    EXPECT_NE(k[3].grau, k[4].grau);

    k = purchase::bestellbaum(db(), id, spalten, {2, true});
    EXPECT_EQ(k[2].zellen.value(3).count(QLatin1Char('*')), k[2].zellen.value(3).size()) << "a masked group total";
    EXPECT_TRUE(k[0].zellen.value(2).startsWith(QLatin1Char('*')));
}

TEST_P(BestellformRegelnTest, RenumberingStepsThroughThePositionsAndASentDocumentIsLeftAlone) {
    // With step 10 the new numbers are 010, 020 and 030. They follow the old numbers and not the
    // order of insertion: 001 (b) comes first, then 002 (c), then 005 (a).
    frame::saveglobsetting(QStringLiteral("schritte"), QStringLiteral("10"));
    const qint64 id = beleg();
    const qint64 a = position(id, "005", "1", "1");
    const qint64 b = position(id, "001", "1", "1");
    const qint64 c = position(id, "002", "1", "1");
    {
        // The block ends this scripted service before the second one below is created. Its
        // prepared yes belongs to the renumbering of the open document alone.
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);
        ASSERT_TRUE(purchase::neuNummerieren(bestell(id), positionen(id)));
    }
    EXPECT_EQ(f_->value(B::kTable, b, B::bdt_npos).toString().trimmed(), QStringLiteral("010"));
    EXPECT_EQ(f_->value(B::kTable, c, B::bdt_npos).toString().trimmed(), QStringLiteral("020"));
    EXPECT_EQ(f_->value(B::kTable, a, B::bdt_npos).toString().trimmed(), QStringLiteral("030"));
    // Numbers are filled up to three digits, as in "010", but not cut down to three: from 1000 on,
    // the text simply gets longer.
    EXPECT_EQ(purchase::positionsnummerText(1000), QStringLiteral("1000"));
    EXPECT_EQ(purchase::positionsnummerText(100 * 10), QStringLiteral("1000")) << "the 100th position with step 10";

    // bes_lbestellt marks the document as sent, and that alone blocks the renumbering. No answer
    // is scripted for it below, since the rule shows its message and returns false before it
    // changes a number.
    const qint64 versandt = beleg({{S::bes_lbestellt, Value(true)}});
    const qint64 d = position(versandt, "007", "1", "1");
    // The old session still has the first document's header and positions open under the same
    // names. A new one makes the next two calls open the sent document.
    session_ = std::make_unique<db::DataSession>(db());
    frame::ScriptedMessageService m;
    EXPECT_FALSE(purchase::neuNummerieren(bestell(versandt), positionen(versandt)));
    EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("Vorgang ist bereits abgeschlossen")});
    EXPECT_EQ(f_->value(B::kTable, d, B::bdt_npos).toString().trimmed(), QStringLiteral("007"));
}

TEST_P(BestellformRegelnTest, DeletingTwoGroupsReportsTheCountAndLeavesTheirPositionsWithoutGroup) {
    const qint64 id = beleg();
    const qint64 g1 = gruppe(id, "Bleche", 1), g2 = gruppe(id, "Rohre", 2), g3 = gruppe(id, "Schrauben", 3);
    const qint64 p1 = position(id, "001", "1", "1", g1), p2 = position(id, "002", "1", "1", g2), p3 = position(id, "003", "1", "1", g3);
    QVector<purchase::LoeschZeile> angeboten;
    frame::ScriptedMessageService m;
    // The callback takes the place of the selection dialog: it receives the rows on offer and
    // returns the ids to delete. It returns g1 and g2 although only g2 comes ticked, so the test
    // shows that the answer decides and not the preselection.
    const int anzahl = purchase::gruppenLoeschen(*session_, id, g2, [&](const QVector<purchase::LoeschZeile>& zeilen) {
        angeboten = zeilen;
        return std::optional<QVector<qint64>>(QVector<qint64>{g1, g2});
    });
    EXPECT_EQ(anzahl, 2);
    ASSERT_EQ(angeboten.size(), 3);
    EXPECT_TRUE(angeboten[1].auswahl) << "the chosen group is ticked";
    EXPECT_FALSE(angeboten[0].auswahl);
    EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("2 Einträge gelöscht")});
    // A deleted group stays in the table with row_deleted set, so the count must leave such rows
    // out. The literal for false comes from the database because the test runs on several engines.
    EXPECT_EQ(f_->count(G::kTable, QStringLiteral("pog_nbesid = ? AND row_deleted = ") + db().falseLiteral(), {id}), 1);
    EXPECT_EQ(f_->value(B::kTable, p1, B::bdt_npogid).toInt(), 0);
    EXPECT_EQ(f_->value(B::kTable, p2, B::bdt_npogid).toInt(), 0);
    // Only positions of deleted groups are set back to 0. Leaving the others alone matters,
    // because the tree takes its grouping from this field.
    EXPECT_EQ(f_->value(B::kTable, p3, B::bdt_npogid).toInt(), g3);

    // Cancelled: nothing is deleted and no count is shown.
    frame::ScriptedMessageService m2;
    // An optional without a value means the dialog was cancelled. The rule then returns 0 and
    // shows no message, not even one that reports zero entries.
    EXPECT_EQ(purchase::gruppenLoeschen(*session_, id, g3, [](const auto&) { return std::optional<QVector<qint64>>(); }), 0);
    EXPECT_TRUE(m2.shownTexts().isEmpty());
}

TEST_P(BestellformRegelnTest, TheHeaderChecksFreeShippingAccountAndArticleNumber) {
    namespace A = F::adresse;
    // The text depends on the address having a threshold: 500 gives the sentence with "500,00 €".
    // An address without one and the id 0 both give an empty text, not a threshold of zero.
    const qint64 schwelle = f_->insert(A::kTable, {{A::adr_nversandfrei, Value(dec("500"))}});
    const qint64 ohne = f_->insert(A::kTable, {});
    EXPECT_EQ(purchase::versandkostenfreiText(db(), schwelle), QStringLiteral("Versandkostenfrei ab einem Bestellwert von 500,00 €"));
    EXPECT_EQ(purchase::versandkostenfreiText(db(), ohne), QString());
    EXPECT_EQ(purchase::versandkostenfreiText(db(), 0), QString());

    namespace U = F::umsatzsteuer;
    namespace K = F::konten;
    // The account check compares the kind of the document's VAT record (ums_nart, here 1) with the
    // kind on the account (kon_nust). It does not compare ids, so the three accounts differ only
    // in that kind: 1, 2 and 0.
    const qint64 ust1 = f_->insert(U::kTable, {{U::ums_nart, Value(1)}});
    const qint64 konto1 = f_->insert(K::kTable, {{K::kon_nust, Value(1)}});
    const qint64 konto2 = f_->insert(K::kTable, {{K::kon_nust, Value(2)}});
    const qint64 konto0 = f_->insert(K::kTable, {{K::kon_nust, Value(0)}});
    struct Fall {
        const char* name;
        qint64 konto;
        bool leeren;
        int ergebnis;
        qint64 kontoDanach;
    };
    // Only two known and different kinds count as a mismatch. No account, an account with kind 0
    // and an account that can't be found all pass with 0, and the account is left as it was even
    // though clearing is asked for. A mismatch gives 1, and the flag then decides whether konto2
    // stays or becomes 0.
    const Fall faelle[] = {
        {"no account", 0, true, 0, 0},          {"matching kinds", konto1, true, 0, konto1},
        {"account without kind", konto0, true, 0, konto0}, {"account not found", 9999, true, 0, 9999},
        {"mismatch kept", konto2, false, 1, konto2}, {"mismatch cleared", konto2, true, 1, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        session_ = std::make_unique<db::DataSession>(db());
        db::Cursor& c = bestell(beleg({{S::bes_nust, Value(ust1)}, {S::bes_nkonid, Value(fall.konto)}}));
        frame::ScriptedMessageService m;
        EXPECT_EQ(purchase::kontoPruefen(db(), c, fall.leeren), fall.ergebnis);
        EXPECT_EQ(c.value(n(S::bes_nkonid)).toInt(), fall.kontoDanach);
        // The result doubles as the number of messages: a mismatch shows exactly one, whether or
        // not the account is cleared, and the other cases show none.
        EXPECT_EQ(m.shownTexts().size(), fall.ergebnis);
    }
    // Without an article the result is 30 blanks and not an empty string, so the text keeps its
    // full width.
    EXPECT_EQ(purchase::getartnr(db(), 0), QString(30, QLatin1Char(' ')));
}

namespace {

// An attachment held in memory. With schreibbar set to false the save fails without touching the
// disk, which lets a test play a locked file the same way on each platform.
class SpeicherAnhang : public masters::MailAnhang {
public:
    SpeicherAnhang(QString name, QByteArray inhalt, bool schreibbar = true)
        : name_(std::move(name)), inhalt_(std::move(inhalt)), schreibbar_(schreibbar) {}
    QString dateiname() const override { return name_; }
    // The error text is written only if the caller passed a pointer for it. A write that stores
    // fewer bytes than the content has counts as a failure too, not just a file that can't be
    // opened.
    bool speichernUnter(const QString& pfad, QString* fehler) const override {
        QFile f(pfad);
        if (!schreibbar_ || !f.open(QIODevice::WriteOnly)) {
            if (fehler)
                *fehler = QStringLiteral("gesperrt");
            return false;
        }
        return f.write(inhalt_) == inhalt_.size();
    }

private:
    QString name_;
    QByteArray inhalt_;
    bool schreibbar_;
};

// A mail whose list and body the test fills directly. It owns its attachments, and anhaenge()
// returns a reference to that list, so the mail must outlive whoever reads it.
class SpeicherMail : public masters::MailElement {
public:
    std::vector<std::unique_ptr<masters::MailAnhang>> liste;
    QString body;
    const std::vector<std::unique_ptr<masters::MailAnhang>>& anhaenge() const override { return liste; }
    QString text() const override { return body; }
};

}  // namespace

// The mail take-over as a table: what is saved and offered, under which names, and what the
// document records.
TEST_P(BestellformRegelnTest, AMailsAttachmentsAndBodyAreSavedOfferedAndRecorded) {
    QTemporaryDir basis;
    // 47 characters plus the 4 of ".pdf" make 51. The take-over doesn't keep a name of this length
    // but replaces it with a generated one, just as it does for a name already taken.
    const QString lang = QString(47, QLatin1Char('x')) + QStringLiteral(".pdf");  // 51 characters
    struct Fall {
        const char* name;
        QString nummer;
        std::vector<std::tuple<QString, bool>> anhaenge;  // name, writable
        QString body;
        QStringList vorhanden;  // already in the folder
        QStringList erwartetGleich;  // offered under their own names
        int generiert;               // attachments offered under generated names (the body's ".txt" aside)
        int fehlgeschlagen;
    };
    // In the first case "~x.$tmp" is neither offered nor counted as failed: the offer is
    // Angebot.pdf and the body's text file. In the second both attachments get generated names. In
    // the third a.pdf fails and b.pdf is still taken over. In the last the document number
    // contains "../", and the folder must stay below "Anhänge" all the same.
    const Fall faelle[] = {
        {"pdf, dollar and body", QStringLiteral("B-1"), {{QStringLiteral("Angebot.pdf"), true}, {QStringLiteral("~x.$tmp"), true}},
         QStringLiteral("Guten Tag"), {}, {QStringLiteral("Angebot.pdf")}, 0, 0},
        {"taken and long names", QStringLiteral("B-2"), {{QStringLiteral("Angebot.pdf"), true}, {lang, true}}, {},
         {QStringLiteral("Angebot.pdf")}, {}, 2, 0},
        {"one attachment cannot be written", QStringLiteral("B-3"), {{QStringLiteral("a.pdf"), false}, {QStringLiteral("b.pdf"), true}},
         {}, {}, {QStringLiteral("b.pdf")}, 0, 1},
        {"a number that names another folder", QStringLiteral("../../x/y"), {{QStringLiteral("c.pdf"), true}}, {}, {},
         {QStringLiteral("c.pdf")}, 0, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        session_ = std::make_unique<db::DataSession>(db());
        db::Cursor& c = bestell(beleg({{S::bes_nextid, Value(fall.nummer)}, {S::bes_manhang, Value(QStringLiteral("C:\\alt.pdf"))}}));
        // The folder is worked out and created ahead of the take-over so that files can already
        // lie in it. A name is taken only if the file exists in the folder the rule itself will
        // use.
        const QString ordner = purchase::mailOrdner(basis.path(), fall.nummer);
        QDir().mkpath(ordner);
        for (const QString& v : fall.vorhanden) {
            QFile f(QDir(ordner).filePath(v));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("alt");
        }
        SpeicherMail mail;
        mail.body = fall.body;
        for (const auto& [name, schreibbar] : fall.anhaenge)
            mail.liste.push_back(std::make_unique<SpeicherAnhang>(name, QByteArray("neu"), schreibbar));
        QStringList angeboten;
        frame::ScriptedMessageService m;
        // The callback plays the user who accepts everything offered. Keeping the list lets the
        // checks below compare the names on offer with the files on disk and with the record in
        // the document.
        const purchase::MailErgebnis e = purchase::mailUebernehmen(c, mail, basis.path(), [&](const QString&, const QStringList& d) {
            angeboten = d;
            return std::optional<QStringList>(d);
        });
        EXPECT_TRUE(QDir(e.ordner).absolutePath().startsWith(QDir(basis.path()).absolutePath() + QStringLiteral("/Anhänge/")));
        EXPECT_EQ(e.fehlgeschlagen.size(), fall.fehlgeschlagen);
        EXPECT_EQ(m.shownTexts().size(), fall.fehlgeschlagen ? 1 : 0);
        int generiert = 0;
        for (const QString& a : angeboten) {
            // A name not listed under erwartetGleich must be a generated one, recognisable by a
            // base name of 8 characters. The body's text file is among these, which is why the
            // count below adds one when there is a body.
            if (!fall.erwartetGleich.contains(a)) {
                ++generiert;
                EXPECT_EQ(QFileInfo(a).completeBaseName().size(), 8) << a.toStdString();
            }
        }
        EXPECT_EQ(generiert, fall.generiert + (fall.body.isEmpty() ? 0 : 1));
        if (!fall.body.isEmpty()) {
            EXPECT_EQ(angeboten.filter(QStringLiteral(".txt")).size(), 1);
        }
        for (const QString& v : fall.vorhanden) {
            QFile f(QDir(ordner).filePath(v));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("alt")) << "an existing file stays";
        }
        EXPECT_TRUE(e.erfasst);
        // Read from the database without a commit in this test, so the take-over stores its record
        // itself. The old entry had no line end and gets one, and each file adds a line: with two
        // files offered there are three line ends.
        const QString memo = f_->value(S::kTable, c.id(), S::bes_manhang).toString();
        EXPECT_TRUE(memo.startsWith(QStringLiteral("C:\\alt.pdf\r\n")));
        EXPECT_EQ(memo.count(QStringLiteral("\r\n")), angeboten.size() + 1);
        EXPECT_TRUE(f_->value(S::kTable, c.id(), S::bes_lanhang).toBool());
    }

    // Cancelled: the files stay, nothing is recorded.
    session_ = std::make_unique<db::DataSession>(db());
    db::Cursor& c = bestell(beleg({{S::bes_nextid, Value("B-9")}}));
    SpeicherMail mail;
    mail.liste.push_back(std::make_unique<SpeicherAnhang>(QStringLiteral("d.pdf"), QByteArray("d")));
    // Cancelling comes after the files are written, because the dialog offers what was already
    // saved. d.pdf therefore stays in the folder, while the document's memo remains empty.
    const purchase::MailErgebnis e =
        purchase::mailUebernehmen(c, mail, basis.path(), [](const QString&, const QStringList&) { return std::optional<QStringList>(); });
    EXPECT_FALSE(e.erfasst);
    EXPECT_TRUE(QFile::exists(QDir(e.ordner).filePath(QStringLiteral("d.pdf"))));
    EXPECT_EQ(f_->value(S::kTable, c.id(), S::bes_manhang).toString(), QString());
}

// The archive commands over a loopback bridge: the record, the answer file and what is attached.
TEST_P(BestellformRegelnTest, IndexingAttachesATimeStampedCopyOfTheAnswerAndNothingWithoutOne) {
    QTemporaryDir bruecke, temp, anhang;
    frame::saveglobsetting(QStringLiteral("elopath"), QString());
    EXPECT_FALSE(purchase::bestellArchivBefehle()) << "no configured bridge: the commands stay hidden";
    frame::saveglobsetting(QStringLiteral("elopath"), bruecke.path());
    ASSERT_TRUE(test::archivSchleifeAnlegen(bruecke.path()));
    EXPECT_TRUE(purchase::bestellArchivBefehle());

    namespace A = F::adresse;
    const qint64 adr = f_->insert(A::kTable, {{A::adr_cmatch, Value(" Stahl KG ")}, {A::adr_ckred, Value("70001")}});
    const qint64 id = beleg({{S::bes_nadrid, Value(adr)}, {S::bes_cabnr, Value("AB-7")}, {S::bes_cbetreff, Value("Bleche §1")},
                             {S::bes_nextid, Value("B-0042")}});
    db::Cursor& c = bestell(id);
    purchase::BestellIndexKontext k;
    k.tempOrdner = temp.path();
    k.anhangOrdner = anhang.path();
    k.warteMs = 5;

    // kopien is the number of files in the folder after the round, not the number added by it. The
    // rounds share one folder, so the order of the cases matters: 1, 2, and then still 2 for the
    // two that attach nothing.
    struct Fall {
        const char* name;
        QByteArray antwort;  // empty: the bridge writes no answer
        bool angehaengt;
        int kopien;
    };
    const QDateTime um(QDate(2026, 3, 2), QTime(9, 15, 0));
    int lauf = 0;
    // The answer's key counts in upper and lower case, "K=" as well as "k=". The text "abbruch"
    // and a missing answer both give false and leave the folder and the document's memo as they
    // were.
    const Fall faelle[] = {
        {"indexed", QByteArray("K=Lieferschein\r\nweiter"), true, 1},
        {"indexed again", QByteArray("k=Lieferschein\r\n"), true, 2},
        {"cancelled", QByteArray("abbruch"), false, 2},
        {"no answer", QByteArray(), false, 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The answer of the round before would otherwise still lie in the bridge's folder, and the
        // case without an answer would find one.
        QFile::remove(QDir(bruecke.path()).filePath(QStringLiteral("antwort.txt")));
        if (!fall.antwort.isEmpty()) {
            ASSERT_TRUE(test::archivAntwort(bruecke.path(), fall.antwort));
        }
        // Each round is one second later than the last: 9:15:00, then 9:15:01. The copies carry a
        // time stamp, so the second one gets its own name beside the first although both answers
        // say "Lieferschein".
        k.jetzt = um.addSecs(lauf++);
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);
        EXPECT_EQ(purchase::bestellVerschlagworten(db(), c, k), fall.angehaengt);
        EXPECT_EQ(QDir(anhang.path()).entryList(QDir::Files).size(), fall.kopien);
        EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty()) << "the answer file is removed";
    }
    const QString memo = c.value(n(S::bes_manhang)).toString();
    EXPECT_EQ(memo.count(QStringLiteral("Lieferschein")), 2) << "two copies, two lines";

    // The record of the last indexing run, as the loopback bridge received it. Its fields are
    // found by position alone, so an empty one must still take its place or those after it would
    // shift.
    const QString argument = test::archivArgument(bruecke.path());
    const QStringList felder = argument.split(masters::kSatzTrenner);
    ASSERT_EQ(felder.size(), 20);
    EXPECT_EQ(felder[0], QStringLiteral("NoQuickscan"));
    // The address stores the name with blanks around it; the record carries it trimmed.
    EXPECT_EQ(felder[4], QStringLiteral("Stahl KG"));
    EXPECT_EQ(felder[7], QStringLiteral("AB-7"));
    EXPECT_EQ(felder[8], QStringLiteral("70001"));
    EXPECT_EQ(felder[10], QStringLiteral("Bleche §1"));
    EXPECT_EQ(felder[11], QStringLiteral("L%1").arg(adr));
    EXPECT_TRUE(felder[14].startsWith(QStringLiteral("RETURNTO:")));
    QByteArray bytes;
    ini::encodeCp1252(argument, bytes);
    // 20 fields need 19 separators, and each must be a single byte. In UTF-8 the same sign would
    // take two, so the record has to be encoded in cp1252 before the bytes are counted.
    EXPECT_EQ(bytes.count(char(0xB6)), 19) << "the separator is byte 182 in cp1252";

    // Showing: the document's number; the payment screen passes its statement record. The
    // bridge is not waited for: its argument is read once it has written it.
    const auto gestartetMit = [&] {
        // Waits for the argument file in up to 100 steps of 20 ms, about two seconds in all, and
        // gives an empty text if it doesn't come. The file is deleted after reading, so the next
        // call can't mistake it for its own.
        for (int i = 0; i < 100 && test::archivArgument(bruecke.path()).isEmpty(); ++i)
            QThread::msleep(20);
        const QString a = test::archivArgument(bruecke.path());
        QFile::remove(QDir(bruecke.path()).filePath(QStringLiteral("argument.txt")));
        return a;
    };
    // The indexing runs left an argument file behind. With it still there, the first wait would
    // end at once and return the old record.
    QFile::remove(QDir(bruecke.path()).filePath(QStringLiteral("argument.txt")));
    ASSERT_TRUE(purchase::bestellArchivAnzeigen(c));
    EXPECT_EQ(gestartetMit(), QStringLiteral("Gotoeloid¶¶B-0042¶¶"));
    sales::registerReceivablesServices();
    ASSERT_TRUE(sales::kontoauszugAnzeigen(QStringLiteral(" KA-12 ")));
    // The statement number is trimmed and stands in the fifth field, while the document's number
    // above stands in the third. The place in the record tells the two apart.
    EXPECT_EQ(gestartetMit(), QStringLiteral("Gotoeloid¶¶¶¶KA-12¶"));
}

// The change of supplier: what the dialog offers, and what a cancelled dialog still takes over.
TEST_P(BestellformRegelnTest, ASupplierChangeTakesOverAsChosenAndCancelKeepsTermsAndPrices) {
    namespace A = F::adresse;
    namespace U = F::umsatzsteuer;
    namespace K = F::skonto;
    namespace W = F::waehrung;
    namespace N = F::anschrift;
    namespace L = F::artlief;
    // The address names a kind of VAT (adr_numsart 2) and the document needs a record id. The rule
    // finds the record of that kind; this one is valid from 2020, so it applies on the change date
    // of 1 January 2026.
    const qint64 ust2 = f_->insert(U::kTable, {{U::ums_nart, Value(2)}, {U::ums_nguel, Value(QDate(2020, 1, 1))}});
    const qint64 sko = f_->insert(K::kTable, {{K::sko_mbem, Value("30 Tage netto")}, {K::sko_nsko1, Value(dec("2"))},
                                              {K::sko_ntag1, Value(10)}, {K::sko_ntag, Value(30)}});
    const qint64 wae = f_->insert(W::kTable, {{W::wae_nfaktor, Value(dec("1.5"))}});
    const qint64 neu = f_->insert(A::kTable, {{A::adr_nwaeid, Value(wae)}, {A::adr_nskoid2, Value(sko)}, {A::adr_nsprid, Value(3)},
                                              {A::adr_numsart, Value(2)}, {A::adr_nvsdid2, Value(4)}, {A::adr_nlbdid2, Value(5)}});
    f_->insert(N::kTable, {{N::ans_nadrid, Value(neu)}, {N::ans_nstans, Value(0)}, {N::ans_mans, Value("Stahl KG\nHafenstr. 1")}});
    const qint64 artikel = f_->article(QStringLiteral("Blech"));
    // The supplier's own price and article number for the article. A position takes them over only
    // if the dialog's answer allows it: 9.00 becomes 7.00 and "ALT" becomes "ST-1", or both stay.
    f_->insert(L::kTable, {{L::arl_nartid, Value(artikel)}, {L::arl_nadrid, Value(neu)}, {L::arl_npreis, Value(dec("7.00"))},
                           {L::arl_npreis2, Value(dec("7.00"))}, {L::arl_cartnr, Value("ST-1")}});

    struct Fall {
        const char* name;
        std::optional<std::array<bool, 3>> antwort;
        const char* zahltext;
        const char* preis;
        const char* artnr;
    };
    // No value in the answer stands for a cancelled dialog. It holds back the payment text, the
    // price and the article number only; the checks at the end of the loop expect the same header
    // values in both cases.
    const Fall faelle[] = {
        {"all taken over", std::array<bool, 3>{true, true, true}, "30 Tage netto", "7.00", "ST-1"},
        {"dialog cancelled", std::nullopt, "alt", "9.00", "ALT"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        session_ = std::make_unique<db::DataSession>(db());
        // The old contact, given by id 77 and by name, belongs to the former supplier. Both must
        // be emptied by the change, even when the dialog is cancelled.
        const qint64 id = beleg({{S::bes_mzahltxt, Value("alt")}, {S::bes_nadrid3, Value(77)}, {S::bes_cansprech, Value("Herr Alt")}});
        const qint64 pos = position(id, "001", "1", "9.00", 0, {{B::bdt_nartid, Value(artikel)}, {B::bdt_cartnr, Value("ALT")}});
        db::Cursor& c = bestell(id);
        db::Cursor& p = positionen(id);
        // The new supplier must be in the header before the call, since the rule gets no address
        // of its own and reads it from the cursor.
        c.setValue(n(S::bes_nadrid), neu);
        std::array<QString, 3> gefragt;
        purchase::lieferantenwechsel(*session_, c, p, [&](const std::array<QString, 3>& t, const std::array<bool, 3>& v) {
            gefragt = t;
            // The dialog opens with the first question, the one about the terms, unticked and the
            // other two ticked. The callback can replace all three.
            EXPECT_EQ(v, (std::array<bool, 3>{false, true, true}));
            return fall.antwort;
        }, QDate(2026, 1, 1));
        EXPECT_EQ(gefragt[0], QString::fromUtf8(purchase::kWechselBedingungen));
        EXPECT_EQ(c.value(n(S::bes_mzahltxt)).toString(), QString::fromUtf8(fall.zahltext));
        // Positions are read from the database without a commit, so the change stores them itself.
        // The header values below are read from the cursor instead.
        EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_npreis).toDecimal(), dec(fall.preis));
        EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_cartnr).toString().trimmed(), QString::fromUtf8(fall.artnr));
        // Whatever was chosen: language, VAT rate, address block, shipping, terms, contact, currency.
        EXPECT_EQ(c.value(n(S::bes_nsprid)).toInt(), 3);
        EXPECT_EQ(c.value(n(S::bes_nust)).toInt(), ust2);
        EXPECT_EQ(c.value(n(S::bes_mans)).toString(), QStringLiteral("Stahl KG\nHafenstr. 1"));
        EXPECT_EQ(c.value(n(S::bes_nvsdid)).toInt(), 4);
        EXPECT_EQ(c.value(n(S::bes_nlbdid)).toInt(), 5);
        EXPECT_EQ(c.value(n(S::bes_nadrid3)).toInt(), 0);
        EXPECT_EQ(c.value(n(S::bes_cansprech)).toString().trimmed(), QString());
        EXPECT_EQ(c.value(n(S::bes_nwaeid)).toInt(), wae);
        EXPECT_EQ(c.value(n(S::bes_nfaktor)).toDecimal(), dec("1.5"));
    }
}

// The page "Rechnungen/Gutschriften": by kind, and each invoice once however it is linked.
TEST_P(BestellformRegelnTest, TheInvoicesPageListsEachLinkedInvoiceOnceAndOnlyForItsKinds) {
    struct Seite {
        int kind;
        bool gezeigt;
    };
    // Kinds 0, 2 and 3 have the page; the other kinds listed here do not.
    for (const Seite s : {Seite{0, true}, Seite{1, false}, Seite{2, true}, Seite{3, true}, Seite{4, false}, Seite{5, false},
                          Seite{6, false}, Seite{10, false}, Seite{11, false}})
        EXPECT_EQ(purchase::rechnungsseite(s.kind), s.gezeigt) << s.kind;

    namespace E = F::eingangsrg;
    namespace L = F::eingangsrg_bestell;
    const qint64 id = beleg();
    // This invoice is linked twice, by its own bes id and by a row in the link table, and must
    // still be listed once. The credit note below has only the link row, and R-2 names a different
    // document, so it must not appear.
    const qint64 beide = f_->insert(E::kTable, {{E::erg_nbesid, Value(id)}, {E::erg_crgnr, Value("R-1")}, {E::erg_ddatum, Value(QDate(2026, 1, 5))}});
    f_->insert(L::kTable, {{L::ebe_nbesid, Value(id)}, {L::ebe_nergid, Value(beide)}});
    const qint64 gutschrift = f_->insert(E::kTable, {{E::erg_nart, Value(1)}, {E::erg_crgnr, Value("G-1")}, {E::erg_ddatum, Value(QDate(2026, 1, 9))}});
    f_->insert(L::kTable, {{L::ebe_nbesid, Value(id)}, {L::ebe_nergid, Value(gutschrift)}});
    f_->insert(E::kTable, {{E::erg_nbesid, Value(id + 1)}, {E::erg_crgnr, Value("R-2")}});
    const std::vector<purchase::BestellRechnung> r = purchase::bestellRechnungen(db(), id);
    ASSERT_EQ(r.size(), 2u);
    // The order goes by date, not by number or insertion: the credit note of 9 January stands
    // before the invoice of 5 January. erg_nart 1 gives the sign "EG", and an invoice without it
    // "ER".
    EXPECT_EQ(r[0].rechnungsnummer, QStringLiteral("G-1")) << "newest first";
    EXPECT_EQ(r[0].art, QStringLiteral("EG"));
    EXPECT_EQ(r[1].ergid, beide);
    EXPECT_EQ(r[1].art, QStringLiteral("ER"));

    // Unlinking stays in the form's buffers: cancelled it leaves the link, saved it removes it.
    for (const bool speichern : {false, true}) {
        // The cancelled round has to run first. It leaves the links in place, so the saved round
        // can use the same entry r[1] again.
        SCOPED_TRACE(speichern ? "saved" : "cancelled");
        session_ = std::make_unique<db::DataSession>(db());
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);
        ASSERT_TRUE(purchase::rechnungVerweisLoeschen(*session_, id, r[1]));
        EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("Möchten Sie den Verweis auf die Rechnung R-1 wirklich löschen?\n"
                                                             "Es wird lediglich der Verweis gelöscht, jedoch nicht die Rechnung!")});
        if (speichern)
            ASSERT_TRUE(session_->commitAll().ok);
        else
            session_->revertAll();
        const std::vector<purchase::BestellRechnung> danach = purchase::bestellRechnungen(db(), id);
        // For the count to drop to 1, both links of R-1 must go, the field in the invoice and the
        // row in the link table. If one were left, the invoice would still be listed.
        EXPECT_EQ(danach.size(), speichern ? 1u : 2u);
        EXPECT_EQ(f_->count(E::kTable, QStringLiteral("erg_nid = ?"), {beide}), 1) << "the invoice stays";
    }
}

// A saved .eml as the mail programs hand it over: its attachments and its plain-text body.
TEST_P(BestellformRegelnTest, ASavedMailFileGivesItsAttachmentsAndBody) {
    // Three parts: a quoted-printable text as the body, a base64 PDF and a "$tmp" file. The body
    // isn't an attachment, so the mail reports two.
    const QByteArray eml = "From: a@b.de\r\nSubject: Angebot\r\nMIME-Version: 1.0\r\n"
                           "Content-Type: multipart/mixed; boundary=\"XYZ\"\r\n\r\n"
                           "--XYZ\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
                           "Gr=C3=BC=C3=9Fe aus Kiel\r\n"
                           "--XYZ\r\nContent-Type: application/pdf; name=\"Angebot.pdf\"\r\n"
                           "Content-Disposition: attachment; filename=\"Angebot.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                           "JVBERi0xLjQK\r\n"
                           "--XYZ\r\nContent-Type: application/octet-stream\r\n"
                           "Content-Disposition: attachment; filename=\"~wrd.$tmp\"\r\n\r\nx\r\n"
                           "--XYZ--\r\n";
    masters::EmlMail mail;
    mail.setzen(eml);
    EXPECT_EQ(mail.text(), QStringLiteral("Grüße aus Kiel"));
    ASSERT_EQ(mail.anhaenge().size(), 2u);
    EXPECT_EQ(mail.anhaenge()[0]->dateiname(), QStringLiteral("Angebot.pdf"));

    QTemporaryDir basis;
    db::Cursor& c = bestell(beleg({{S::bes_nextid, Value("B-7")}}));
    QStringList angeboten;
    const purchase::MailErgebnis e = purchase::mailUebernehmen(c, mail, basis.path(), [&](const QString&, const QStringList& d) {
        angeboten = d;
        return std::optional<QStringList>(d);
    });
    // The mail itself lists the "$tmp" file, and only the take-over drops it. The two offers are
    // the PDF and the body's text file, which comes after the attachments.
    ASSERT_EQ(angeboten.size(), 2);
    EXPECT_EQ(angeboten[0], QStringLiteral("Angebot.pdf"));
    EXPECT_TRUE(angeboten[1].endsWith(QStringLiteral(".txt")));
    QFile pdf(QDir(e.ordner).filePath(QStringLiteral("Angebot.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Comparing the content, and not just the name, shows that the base64 encoding was undone
    // before the file was written.
    EXPECT_EQ(pdf.readAll(), QByteArray("%PDF-1.4\n"));
}

// The page "Aktivitäten": one row per date, time and subject, newest first; a deletion is
// stored at once, also when the document's changes are given up afterwards.
TEST_P(BestellformRegelnTest, TheTasksPageGroupsTheTasksAndDeletesAtOnce) {
    namespace T = F::aufgaben;
    const qint64 id = beleg();
    // The document's id is a parameter so that one task can be given to another document; that one
    // must stay out of the list.
    const auto aufgabe = [&](QDate d, const char* zeit, const char* text, qint64 besid) {
        return f_->insert(T::kTable, {{T::auf_nbesid, Value(besid)}, {T::auf_ddate, Value(d)}, {T::auf_ctime, Value(zeit)},
                                      {T::auf_cbetreff, Value(text)}});
    };
    const qint64 alt = aufgabe(QDate(2026, 1, 5), "09:00", "Nachfassen", id);
    aufgabe(QDate(2026, 2, 1), "10:00", "Termin klären", id);
    aufgabe(QDate(2026, 2, 1), "10:00", "Termin klären", id);  // the same once more
    aufgabe(QDate(2026, 3, 1), "08:00", "Fremd", id + 1);
    std::vector<purchase::BestellAufgabe> liste = purchase::bestellAufgaben(db(), id);
    // Three tasks belong to the document, but two agree in date, time and subject and share one
    // row. The January task comes last and keeps its own number, which the deletion below needs.
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].text, QStringLiteral("Termin klären"));
    EXPECT_EQ(liste[1].nr, alt);

    db::Cursor& c = bestell(id);
    // An unsaved change to the header, there to be given up later. If the deletion ran through the
    // same session, reverting would bring the task back.
    c.setValue(n(S::bes_cbetreff), QStringLiteral("geändert"));
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultYes);
    // The deletion gets the database and not the session, so it doesn't wait for the document to
    // be saved. It asks first; the scripted yes above answers that question.
    ASSERT_TRUE(purchase::bestellAufgabeLoeschen(db(), alt));
    EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("Wirklich löschen")});
    session_->revertAll();
    EXPECT_EQ(purchase::bestellAufgaben(db(), id).size(), 1u);
}

// Runs each test of the fixture once per engine in test::engines(). A new test takes part on its
// own as long as it is written with TEST_P.
INSTANTIATE_TEST_SUITE_P(Engines, BestellformRegelnTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
