// What the production-order form checks and shows: typed links, the linked positions, refused
// numbers, and the production orders a bill-of-material line offers; on both engines.
#include "production/papers/Fertigungsauftrag.h"
#include "tests/production/papers/PapiereTenant.h"

namespace mivo {
namespace {

using test::PapiereTest;
using namespace production::papers;

// Runs the lookups and checks behind the production-order form directly against a scratch tenant
// database, without opening the form. Each test seeds its rows through the fixture helpers, keeps
// the ids they return, and compares them with what one query function reports for the same db().
// Nothing is shared between the tests except the fixture, so each one builds the orders and
// positions it needs.
class Auftraege : public PapiereTest {};

TEST_P(Auftraege, TypedLinkFindsDocumentAndPosition) {
    const qint64 auf = auftrag("123");
    position(auf, "1", 5);
    const qint64 p2 = position(auf, "2", 7);
    // This order number contains a slash itself. Split at the first "/", the text "12/3/4" would
    // ask for position "3/4" of order "12" and find nothing.
    const qint64 anderer = auftrag("12/3");
    const qint64 p3 = position(anderer, "4", 1);
    struct Fall {
        const char* text;
        Verknuepfung::Art art;
        qint64 adtnid;
        double menge;
    };
    const Fall faelle[] = {
        {"123/2", Verknuepfung::Gefunden, p2, 7},
        {"123/2   ", Verknuepfung::Gefunden, p2, 7},
        {"12/3/4", Verknuepfung::Gefunden, p3, 1},  // split at the last "/"
        {"123/9", Verknuepfung::NichtGefunden, 0, 1},
        {"123", Verknuepfung::Ungueltig, 0, 1},
        {"  ", Verknuepfung::Leer, 0, 1},
    };
    // A blank text is Leer, a text without a slash is Ungueltig, and a well-formed text without a
    // matching position is NichtGefunden. Those three leave the id at 0 and the quantity at 1.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const Verknuepfung v = verknuepfungLesen(db(), s(f.text));
        EXPECT_EQ(v.art, f.art);
        EXPECT_EQ(v.adtnid, f.adtnid);
        EXPECT_EQ(v.menge.toDouble(), f.menge);
        // The expected order follows from the expected position: p2 belongs to auf, p3 to anderer,
        // and a link that was not found has order 0.
        EXPECT_EQ(v.aufnid, f.adtnid == p2 ? auf : f.adtnid == p3 ? anderer : 0);
    }
}

TEST_P(Auftraege, LinkedPositionsOfAPositionOrOfSeveralBomLines) {
    const qint64 auf = auftrag("123");
    const qint64 p = position(auf, "2", 1);
    const Verknuepfungen eine = verknuepfungen(db(), 0, p);
    EXPECT_FALSE(eine.mehrere);
    EXPECT_EQ(eine.text, s("123/2"));
    // With neither a production order nor a position the text is just the separator, not an empty
    // string.
    EXPECT_EQ(verknuepfungen(db(), 0, 0).text, s("/"));

    const qint64 far = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("1")}});
    const qint64 kopf = insert("stueckliste2", "st2_nid", {{s("st2_nadtid"), p}});
    // Both lines hang under the head of position p and point to the same production order, so each
    // path gets a third part: "123/2" becomes "123/2/10" and "123/2/20".
    for (const char* pos : {"10", "20"})
        insert("stueckliste", "stu_nid", {{s("stu_nst2id"), kopf}, {s("stu_cpos"), s(pos)}, {s("stu_nfarid"), far}});
    const Verknuepfungen zwei = verknuepfungen(db(), far, 0);
    EXPECT_TRUE(zwei.mehrere);
    EXPECT_EQ(zwei.zeilen, QStringList({s("123/2/10"), s("123/2/20")}));
    EXPECT_TRUE(zwei.text.isEmpty());
}

TEST_P(Auftraege, NumbersAreDigitsWithTheTransferAndNeverTwice) {
    // This is the record being edited. Its own number "500" must not count as a duplicate, while
    // "501" of the next row must.
    const qint64 ich = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("500")}});
    insert("fertauftrag", "far_nid", {{s("far_nextid"), s("501")}});
    insert("fertauftrag", "far_nid", {{s("far_nextid"), s("777")}, {s("row_deleted"), true}});
    struct Fall {
        const char* nummer;
        bool ziffern;
        const char* fehler;
    };
    // "501 " passes the digits check and still collides with "501", so the trailing blank matters
    // to neither check. "777" is free because its only holder is deleted.
    const Fall faelle[] = {{"50A", true, "Nur Ziffern zulässig"}, {"50A", false, ""}, {"501", false, "Nummer ist bereits vorhanden"},
                           {"501 ", true, "Nummer ist bereits vorhanden"}, {"500", true, ""}, {"777", true, ""}, {"", true, ""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.nummer) + (f.ziffern ? " digits" : ""));
        EXPECT_EQ(nummerFehler(db(), ich, s(f.nummer), f.ziffern), s(f.fehler));
    }
}

TEST_P(Auftraege, ALineOffersItsLiveProductionOrders) {
    const qint64 a = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("1")}, {s("far_nstuid"), 9}, {s("far_cbez"), s("Tor")}});
    insert("fertauftrag", "far_nid", {{s("far_nextid"), s("2")}, {s("far_nstuid"), 9}, {s("row_deleted"), true}});
    insert("fertauftrag", "far_nid", {{s("far_nextid"), s("3")}, {s("far_nstuid"), 8}});
    const auto r = auftraegeDerZeile(db(), 9);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].farnid, a);
    EXPECT_EQ(r[0].bez, s("Tor"));
    EXPECT_TRUE(auftraegeDerZeile(db(), 7).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Auftraege, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
