/*
 * Runs the renumbering of document positions against a real database: inserting a gap above a
 * selected position, refusing when the stored rows have moved on, and numbering the whole document
 * anew. Most tests store positions under readable numbers, open the document, answer the
 * confirmation question in advance and then compare the stored numbers. Others call the planning
 * functions directly, where the plan comes from a list of positions and nothing needs to be
 * opened. For the write, the order is read, plan, write, and the concurrency test puts a second
 * session between the last two.
 */
#include "tests/sales/documents/editor/PositionBefehleTenant.h"

#include "platform/db/Cursor.h"
#include "sales/documents/editor/Neuordnen.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/SalesDocument.h"

namespace mivo::test {
namespace {

// Keeps the ids of stored positions under their original numbers, so a test can still address a
// row after its number has changed.
class NeuordnenTest : public PositionBefehleTenant {
public:
    // The document with positions numbered as given, opened; the ids by number.
    qint64 mitPositionen(int schritt, const QStringList& nr) {
        // The positions are stored before oeffnen, so that the opened document can hold them. The
        // hash is not emptied here; a caller that builds several documents clears it first, or
        // numbers of an earlier document stay in it.
        const qint64 auf = belegMitSchritt(schritt);
        for (const QString& x : nr)
            ids.insert(x, pos(auf, x.toUtf8().constData()));
        oeffnen(auf);
        return auf;
    }
    QHash<QString, qint64> ids;
};

// "Zwischenfügen" above a selected position: the stored numbers afterwards and the number the
// editor gets for the new position.
TEST_P(NeuordnenTest, InsertingAbovePositionMovesItAndTheFollowingOnesOfItsParent) {
    struct Fall {
        const char* name;
        int schritt;
        QStringList vorher;
        const char* ueber;
        QStringList nachher;
    };
    // In the second case 002 becomes 003 and takes its child along as 003.001, while 005 moves up
    // to 004, so the old gap disappears. In the third case the renumbering stays below parent 002,
    // and 003 keeps its number. In the last one 998 becomes 999 and 999 becomes 1000; the expected
    // list has 1000 first, which is the order of the two as text.
    const std::vector<Fall> faelle = {
        {"top level", 1, {"001", "002", "003"}, "001", {"002", "003", "004"}},
        {"sub-positions carried, gap closed", 1, {"001", "002", "002.001", "005"}, "002", {"001", "003", "003.001", "004"}},
        {"siblings under one parent", 1, {"002", "002.002", "002.003", "002.003.001", "003"}, "002.002",
         {"002", "002.003", "002.004", "002.004.001", "003"}},
        {"step 10", 10, {"010", "020"}, "020", {"010", "030"}},
        {"widened past 999", 1, {"998", "999"}, "998", {"1000", "999"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ids.clear();
        aufrufe.clear();
        const qint64 auf = mitPositionen(f.schritt, f.vorher);
        // The selection needs the database id, looked up here by the number the position had
        // before the insertion.
        doc->curSelectPos = {ids.value(s(f.ueber))};
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(sales::zwischenfuegen(*doc, umgebung)) << messages.shownTexts().join(s(" | ")).toStdString();
        EXPECT_EQ(nummern(auf), f.nachher);
        ASSERT_EQ(aufrufe.size(), 1);
        // The new position receives the number that the selected one gave up: with step 10, 020
        // moves to 030 and the editor is called with 020.
        EXPECT_EQ(aufrufe.first(), QStringLiteral("position(0,%1,0,0,0,0,0,%2)").arg(auf).arg(s(f.ueber)));
        EXPECT_TRUE(doc->changed);
        EXPECT_TRUE(messages.shown().back().text.contains(QStringLiteral("\"%1\"").arg(s(f.ueber))));
    }
}

TEST_P(NeuordnenTest, InsertingWithoutASelectedPositionChangesNothing) {
    const qint64 auf = mitPositionen(1, {"001", "002"});
    const qint64 grp = gruppe(auf, "", "G");
    struct Fall {
        const char* name;
        QVector<qint64> auswahl;
    };
    // Groups appear in the selection as negative ids. The second case shows that the first entry
    // decides: a position selected after a group does not count.
    for (const Fall& f : std::vector<Fall>{{"nothing selected", {}}, {"a group first", {-grp, ids.value(s("002"))}}}) {
        SCOPED_TRACE(f.name);
        const QString vorher = stand("auftragdetail");
        doc->curSelectPos = f.auswahl;
        EXPECT_FALSE(sales::zwischenfuegen(*doc, umgebung));
        EXPECT_EQ(messages.shown().back().text,
                  s("Bitte wählen Sie die Position aus, über der eine neue Position eingefügt werden soll!"));
        EXPECT_EQ(stand("auftragdetail"), vorher);
        EXPECT_TRUE(aufrufe.isEmpty());
    }
    // "No" to the question leaves everything as it was.
    const QString vorher = stand("auftragdetail");
    // Here the selection is valid, so the refusal can come from the answer alone.
    doc->curSelectPos = {ids.value(s("001"))};
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(sales::zwischenfuegen(*doc, umgebung));
    EXPECT_EQ(stand("auftragdetail"), vorher);
}

// Another workstation saves a position of the document between the reading and the write:
// a change that could collide with the new numbers refuses the whole renumbering.
TEST_P(NeuordnenTest, RenumberingRefusesWhenAnotherWorkstationSavedAPositionMeanwhile) {
    struct Fall {
        const char* name;
        // Plays the other workstation: it changes the document through a second session and gets
        // the ids by their original numbers.
        std::function<void(db::DataSession&, qint64 auf, const QHash<QString, qint64>&)> anderer;
        bool geschrieben;
    };
    // Planned is 001 to 002, 002 to 003 and 003 to 004. An added 004 would collide with that plan,
    // and a changed or deleted number makes it outdated. A changed quantity leaves the numbers
    // alone, so the write goes through.
    const std::vector<Fall> faelle = {
        {"number changed",
         [](db::DataSession& s2, qint64, const QHash<QString, qint64>& id) {
             s2.updateWhere(s("auftragdetail"), {{s("adt_npos"), s("007")}}, s("\"adt_nid\" = ?"), {id.value(s("003"))});
         },
         false},
        {"position added",
         [](db::DataSession& s2, qint64 auf, const QHash<QString, qint64>&) {
             s2.insertRow(s("auftragdetail"), {{s("adt_naufid"), auf}, {s("adt_npos"), s("004")}});
         },
         false},
        {"position deleted",
         [](db::DataSession& s2, qint64, const QHash<QString, qint64>& id) {
             s2.deleteWhere(s("auftragdetail"), s("\"adt_nid\" = ?"), {id.value(s("002"))});
         },
         false},
        {"quantity changed",
         [](db::DataSession& s2, qint64, const QHash<QString, qint64>& id) {
             s2.updateWhere(s("auftragdetail"), {{s("adt_nmenge"), 5}}, s("\"adt_nid\" = ?"), {id.value(s("002"))});
         },
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ids.clear();
        const qint64 auf = mitPositionen(1, {"001", "002", "003"});
        // The state read here is handed to umnummerieren again, which can so tell whether the
        // stored positions still match it.
        const sales::PositionsStand gelesen = sales::positionsStand(*db, auf);
        const auto neu = sales::einfuegenNummern(gelesen.positionen, s("001"), 1);
        auto zweiter = connect();
        auto s2 = session(zweiter.get());
        f.anderer(*s2, auf, ids);
        // Read after the other session's change, because a refusal must keep that change and add
        // nothing of its own.
        const QStringList danach = nummern(auf);
        EXPECT_EQ(sales::umnummerieren(*db, gelesen, neu), f.geschrieben);
        if (f.geschrieben) {
            EXPECT_EQ(nummern(auf), (QStringList{"002", "003", "004"}));
        } else {
            EXPECT_EQ(nummern(auf), danach) << "nothing half renumbered";
            EXPECT_TRUE(messages.shown().back().text.contains(s("an einem anderen Arbeitsplatz")));
        }
    }
}

// "123": top-level positions in the tree's order (without group first, then the groups by their
// sort number), sub-positions carried behind their parent.
TEST_P(NeuordnenTest, RenumberingAllFollowsTheTreeOrder) {
    const qint64 auf = belegMitSchritt(1);
    // B is created first and so sorts before A, against the alphabet. The walk gives 005 the
    // number 001, then B's 003 becomes 002 with 003.001 following as 002.001, and A's 001 ends as
    // 003. Neither old numbers nor group names decide.
    const qint64 b = gruppe(auf, "", "B");  // sort 1
    const qint64 a = gruppe(auf, "", "A");  // sort 2
    const qint64 inB = pos(auf, "003", "1", "1", {{s("adt_npogid"), b}});
    const qint64 unter = pos(auf, "003.001", "1", "1", {{s("adt_npogid"), b}});
    const qint64 inA = pos(auf, "001", "1", "1", {{s("adt_npogid"), a}});
    const qint64 frei = pos(auf, "005");
    oeffnen(auf);
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(sales::neuordnen(*doc)) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(nummer(frei), s("001"));
    EXPECT_EQ(nummer(inB), s("002"));
    EXPECT_EQ(nummer(unter), s("002.001"));
    EXPECT_EQ(nummer(inA), s("003"));
    // The form's buffer shows the stored numbers.
    ASSERT_TRUE(doc->cursor(sales::SalesDocument::kPositionen).locateById(frei));
    EXPECT_EQ(doc->cursor(sales::SalesDocument::kPositionen).value(s("adt_npos")).toString().trimmed(), s("001"));
}

TEST_P(NeuordnenTest, RenumberingAllAtStepTenUsesFourDigitsAndNeverCuts) {
    // Ids 1 to 101 get the numbers 007 to 707, so the old order is plain and the numbers have
    // gaps.
    std::vector<sales::PosNummer> p;
    for (int i = 1; i <= 101; ++i)
        p.push_back({i, QString::number(i * 7).rightJustified(3, u'0'), 0});
    // The last position gets 101 * 10 = 1010, which needs four digits, so the first one is padded
    // to 0010 as well. With step 1 the highest number is 101 and three digits are enough.
    const auto neu = sales::neuordnenNummern(p, {}, 10);
    QHash<qint64, QString> von;
    for (const auto& x : neu)
        von.insert(x.id, x.neu);
    EXPECT_EQ(von.value(1), s("0010"));
    EXPECT_EQ(von.value(101), s("1010"));
    von.clear();
    for (const auto& x : sales::neuordnenNummern(p, {}, 1))
        von.insert(x.id, x.neu);
    EXPECT_EQ(von.value(1), s("001"));
    EXPECT_EQ(von.value(101), s("101"));
}

// A done or locked document refuses "123" before asking.
TEST_P(NeuordnenTest, DoneOrLockedDocumentsAreRefused) {
    // Each flag has to refuse on its own. A renumbering would turn 005 into 001, so the unchanged
    // number proves that nothing was written.
    for (const char* f : {"auf_lber", "auf_lsperre"}) {
        SCOPED_TRACE(f);
        const qint64 auf = belegMitSchritt(1, 11, {{s(f), true}});
        pos(auf, "005");
        oeffnen(auf);
        EXPECT_FALSE(sales::neuordnen(*doc));
        EXPECT_EQ(messages.shown().back().title, s("Warnung"));
        EXPECT_EQ(nummern(auf), QStringList{s("005")});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NeuordnenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
