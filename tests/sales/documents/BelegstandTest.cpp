/*
 * Checks how the delivery state (auf_nls, auf_lls) and the invoiced state (auf_nreg, auf_lreg) of
 * a document follow from the quantities of its positions. Rows are inserted with chosen or stale
 * states, belegstandAktualisieren recomputes them in a session, and the stored columns are read
 * back. The number state is 0 for nothing, 1 for partly and 2 for complete, and the flag beside it
 * is true exactly at 2. The last test reaches the same result through the document save instead of
 * a direct call.
 */
#include "platform/db/StoredValues.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/Belegstand.h"
#include "tests/sales/documents/BelegTenant.h"

namespace mivo {
namespace {

using test::s;

class Belegstand : public test::BelegTenant {
protected:
    int stand(qint64 id, const char* f) { return field("auftrag", f, "auf_nid", id).toInt(); }
    bool marke(qint64 id, const char* f) { return db::storedBool(field("auftrag", f, "auf_nid", id)); }
    // Opens a new session for each call, so a recomputation cannot lean on anything an earlier one
    // had loaded. The result is the number of documents written, not the number of ids passed.
    int aktualisieren(const std::vector<qint64>& ids) {
        auto session = this->session();
        return sales::belegstandAktualisieren(*session, ids);
    }
};

// Which positions count and how their quantities give 0, 1 or 2, on an order (both states)
// and on a delivery note (invoiced state only).
TEST_P(Belegstand, StatesOfTheCountedPositions) {
    // Quantities ordered, delivered and invoiced, as text; marken holds further columns of the
    // position, such as the cancelled flag.
    struct Pos {
        const char* menge;
        const char* geliefert;
        const char* berechnet;
        QVariantMap marken;
    };
    // A position is complete once the delivered or invoiced quantity reaches the ordered one. With
    // 5 of 5 and 0 of 2 delivered the state is 1; with 7 of 5 and 2 of 2 it is 2, since too much
    // still counts as complete. A document without counting positions stays at 0, although nothing
    // in it is open, while a position with quantity 0 counts as complete.
    struct Fall {
        const char* name;
        std::vector<Pos> positionen;
        int nls, nreg;
    } const faelle[] = {
        {"no positions", {}, 0, 0},
        {"nothing delivered or invoiced", {{"5", "0", "0", {}}, {"2", "0", "0", {}}}, 0, 0},
        {"part delivered, nothing invoiced", {{"5", "2", "0", {}}, {"2", "0", "0", {}}}, 1, 0},
        {"one of two complete", {{"5", "5", "5", {}}, {"2", "0", "0", {}}}, 1, 1},
        {"all complete, one over", {{"5", "7", "5", {}}, {"2", "2", "3", {}}}, 2, 2},
        {"cancelled and internal positions do not count",
         {{"5", "5", "5", {}}, {"2", "0", "0", {{s("adt_lstorno"), true}}}, {"3", "0", "0", {{s("adt_lintpos"), true}}}},
         2,
         2},
        {"a position without charge counts for delivery only", {{"5", "5", "5", {}}, {"2", "0", "0", {{s("adt_lober"), true}}}}, 1, 2},
        {"a position being deleted does not count", {{"5", "5", "5", {}}, {"2", "0", "0", {{s("adt_lloesch"), true}}}}, 2, 2},
        {"only uncounted positions", {{"2", "0", "0", {{s("adt_lstorno"), true}}}}, 0, 0},
        {"a quantity of 0 is complete", {{"0", "0", "0", {}}}, 2, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Stale states that the recomputation must correct either way.
        const qint64 auftrag = beleg(11, {{s("auf_nls"), 1}, {s("auf_lls"), true}, {s("auf_nreg"), 1}, {s("auf_lreg"), true}});
        // The delivery note starts with a delivery state of 1 that the recomputation must leave
        // untouched, while its stale invoiced state has to be corrected.
        const qint64 lieferschein = beleg(14, {{s("auf_nls"), 1}, {s("auf_nreg"), 1}, {s("auf_lreg"), true}});
        for (qint64 b : {auftrag, lieferschein})
            for (const Pos& p : f.positionen) {
                QVariantMap v = p.marken;
                v.insert(s("adt_ngeliefert"), s(p.geliefert));
                v.insert(s("adt_nberechnet"), s(p.berechnet));
                position(b, "10.00", p.menge, v);
            }
        aktualisieren({auftrag, lieferschein});
        EXPECT_EQ(stand(auftrag, "auf_nls"), f.nls);
        EXPECT_EQ(marke(auftrag, "auf_lls"), f.nls == 2);
        EXPECT_EQ(stand(auftrag, "auf_nreg"), f.nreg);
        EXPECT_EQ(marke(auftrag, "auf_lreg"), f.nreg == 2);
        EXPECT_EQ(stand(lieferschein, "auf_nls"), 1) << "a delivery note has no delivery state";
        EXPECT_EQ(stand(lieferschein, "auf_nreg"), f.nreg);
        EXPECT_EQ(marke(lieferschein, "auf_lreg"), f.nreg == 2);
        // A second run over the same ids finds nothing to change, which also shows that the result
        // counts writes.
        EXPECT_EQ(aktualisieren({auftrag, lieferschein}), 0) << "states already right are not written again";
    }
}

// Other kinds, deleted and unknown documents are left alone; one document named twice is
// written once.
TEST_P(Belegstand, OnlyOrdersAndDeliveryNotesAreWritten) {
    // The only position is fully invoiced, 1 of 1, so a recomputation would give 2. The stored 1
    // surviving shows that this kind is skipped.
    const qint64 rechnung = beleg(13, {{s("auf_nreg"), 1}});
    position(rechnung, "10.00", "1", {{s("adt_nberechnet"), s("1")}});
    // Its position is fully delivered, so the state would become 2 if the deleted document were
    // not passed over.
    const qint64 geloescht = beleg(11, {{s("row_deleted"), true}});
    position(geloescht, "10.00", "1", {{s("adt_ngeliefert"), s("1")}});
    const qint64 auftrag = beleg(11);
    position(auftrag, "10.00", "4", {{s("adt_ngeliefert"), s("1")}});
    // Counted beforehand so that the difference covers just the recomputation, whatever rows the
    // preparation left.
    const int historieVorher = count(s("SELECT COUNT(*) FROM \"histuser\""));
    // Of the six ids only the order with 1 of 4 delivered is written. It appears twice and still
    // counts once; 0 and 999999 stand for ids without a document.
    EXPECT_EQ(aktualisieren({rechnung, geloescht, auftrag, auftrag, 0, 999999}), 1);
    EXPECT_EQ(stand(rechnung, "auf_nreg"), 1);
    EXPECT_EQ(stand(geloescht, "auf_nls"), 0);
    EXPECT_EQ(stand(auftrag, "auf_nls"), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"histuser\"")) - historieVorher, 1) << "the write goes through the commit pipeline";
}

// The document save brings the states into line with the positions it stores: cancelling the
// one open position of an order makes it completely delivered.
TEST_P(Belegstand, TheDocumentSaveKeepsTheStates) {
    range(s("AU"), s("AU-####"), 1, 9999, 0);
    const qint64 auftrag = beleg(11, {{s("auf_cfaufnr"), s("AU-0001")}});
    position(auftrag, "10.00", "5", {{s("adt_ngeliefert"), s("5")}, {s("adt_nberechnet"), s("5")}});
    const qint64 offen = position(auftrag, "10.00", "2");
    // Sets the starting point: one position complete at 5 of 5 and one open at 0 of 2 give a state
    // of 1.
    aktualisieren({auftrag});
    ASSERT_EQ(stand(auftrag, "auf_nls"), 1);
    auto session = this->session();
    db::Cursor& kopf = session->openTable(s("auftrag"), s("auftrag"), db::OpenSpec::byKey(s("auf_nid"), auftrag));
    kopf.first();
    db::Cursor& pos = session->openTable(s("auftragdetail"), s("auftragdetail"), db::OpenSpec::byKey(s("adt_nid"), offen));
    pos.first();
    // The cancellation is so far only a change in the session's cursor. The save has to store it
    // before the states are computed, or the open position would still hold the order at 1.
    pos.setValue(s("adt_lstorno"), db::Value(true));
    sales::BelegStand stand;
    stand.nid = auftrag;
    stand.ckey = s("AU");
    ASSERT_TRUE(sales::speichern(*session, kopf, stand));
    // Only the complete position still counts, so both states go to 2. The local variable stand
    // hides the method, hence the explicit this.
    EXPECT_EQ(this->stand(auftrag, "auf_nls"), 2);
    EXPECT_TRUE(marke(auftrag, "auf_lls"));
    EXPECT_EQ(this->stand(auftrag, "auf_nreg"), 2);
    EXPECT_TRUE(marke(auftrag, "auf_lreg"));
    EXPECT_EQ(kopf.value(s("auf_nls")).toInt(), 2) << "the form shows the stored state";
}

INSTANTIATE_TEST_SUITE_P(Engines, Belegstand, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
