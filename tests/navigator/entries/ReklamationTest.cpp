/*
 * Tests the creation of rework positions for a complaint about a production order, from the choice
 * of a free position number to the copied order and parts list. The fixture builds a position with
 * its order, one header and three lines, and `request` supplies a dialog that notes its questions
 * and answers them. `reklamation` then runs with the copy services set at that moment, so a test
 * that replaces one must do so before the call. The failure tests compare row counts to show that
 * nothing remains.
 */
#include "CopyTenant.h"

#include "navigator/entries/Reklamation.h"

#include <QSqlQuery>

#include <stdexcept>

using namespace mivo;
using mivo::test::CopyTenant;

namespace {

// Decodes UTF-8, so that the ß in "Maß falsch" survives the conversion.
QString t(const char* s) { return QString::fromUtf8(s); }

// Needs no database and therefore runs once, not per engine. The candidates are tried in the order
// .R, .R1, .R2 and so on.
TEST(ReworkPositionNumber, TakesTheFirstFreeSuffix) {
    struct Case {
        QStringList taken;
        const char* source;
        const char* expected;
    } cases[] = {
        {{t("10"), t("20")}, "10", "10.R"},
        {{t("10"), t("10.R")}, "10", "10.R1"},
        {{t("10"), t("10.R"), t("10.R1")}, "10", "10.R2"},
        {{t("10"), t("10.R"), t("10.R2")}, "10", "10.R1"},           // a gap is used first
        {{t("10   "), t("10.R        ")}, "  10  ", "10.R1"},        // blank-filled numbers compare trimmed
        {{t("110.R")}, "10", "10.R"},                                // another position's number is no clash
    };
    for (const Case& c : cases)
        EXPECT_EQ(navigator::entries::reworkPositionNumber(c.taken, t(c.source)), t(c.expected)) << c.expected;
}

class Reklamation : public CopyTenant {
protected:
    void SetUp() override {
        CopyTenant::SetUp();
        // The base SetUp has to come first, because these further tables are created on its db.
        test::createSchemaTables(*db, {"fertauftrag", "stueckliste2"});
        document = insert(t("auftrag"), t("auf_nid"), {{t("auf_cfaufnr"), t("A0042")}, {t("auf_nstatus"), 11}});
        position = insert(t("auftragdetail"), t("adt_nid"),
                          {{t("adt_naufid"), document}, {t("adt_npos"), t("10")}, {t("adt_nmenge"), 5}, {t("adt_czgnr"), t("Z-77")},
                           {t("adt_cprodukt"), t("Rahmen")}});
        // With these two numbers taken, the first free one for position 10 is 10.R2.
        for (const char* taken : {"10.R", "10.R1"})
            insert(t("auftragdetail"), t("adt_nid"), {{t("adt_naufid"), document}, {t("adt_npos"), t(taken)}});
        order = insert(t("fertauftrag"), t("far_nid"), {{t("far_nadtid"), position}, {t("far_cbez"), t("Rahmen schweissen")}});
        // Order and header both point to the position, and the lines below point to header and
        // order. The parts are found through these links, so ids must be kept as the rows are
        // inserted.
        header = insert(t("stueckliste2"), t("st2_nid"), {{t("st2_nadtid"), position}});
        // The lines are stored as done, which makes it visible that a copy starts as not done.
        for (const char* part : {"T-1", "T-2", "T-3"})
            lines << insert(t("stueckliste"), t("stu_nid"),
                            {{t("stu_nst2id"), header}, {t("stu_nfarid"), order}, {t("stu_cteil"), t(part)}, {t("stu_nbmenge"), 2},
                             {t("stu_lerledigt"), true}});
    }
    navigator::entries::ReklamationRequest request() {
        navigator::entries::ReklamationRequest r;
        r.productionOrder = order;
        r.listKey = t("FAR");
        r.listType = 9600;
        // The lambda captures the fixture, so a request must not be used after the test has ended.
        r.dialog = [this](const QString& text) -> std::optional<navigator::entries::ComplaintAnswer> {
            asked << text;
            // The quantity is the running number of the question: the text is appended first, so
            // the answers are 1, 2, 3 and 4. This ties each rework position to the question it
            // came from.
            return navigator::entries::ComplaintAnswer{double(asked.size()), t("Maß falsch")};
        };
        return r;
    }
    qint64 document = 0, position = 0, order = 0, header = 0;
    QList<qint64> lines;
    QStringList asked;
};

// Position 10 already has 10.R and 10.R1: four parts (three lines and the order's own position)
// give 10.R2 to 10.R5, each with its answer, and each line a new header under its rework position
// with a copy of the line filed under the new production order.
TEST_P(Reklamation, ReworkPositionsForEveryPartOfTheOrder) {
    const navigator::entries::ReklamationOutcome out = navigator::entries::reklamation(*db, request(), kUser);
    ASSERT_TRUE(out.ok) << messages.shownTexts().join(u'|').toStdString();
    // The order's own position is asked first, with its drawing number, then the lines by part
    // number. The numbers 10.R2 to 10.R5 are handed out in the same order.
    EXPECT_EQ(asked, (QStringList{t("A0042/10 Zg-Nr.Z-77"), t("A0042/10 Zg-Nr.T-1"), t("A0042/10 Zg-Nr.T-2"), t("A0042/10 Zg-Nr.T-3")}));
    EXPECT_EQ(out.positionNumbers, (QStringList{t("10.R2"), t("10.R3"), t("10.R4"), t("10.R5")}));
    ASSERT_NE(out.newOrder, 0);
    EXPECT_NE(out.newOrder, order);
    EXPECT_EQ(rows(t("fertauftrag")), 2);
    EXPECT_EQ(positionCopies.size(), 4) << "pos_kopieren for every rework position";
    // The underscore matches exactly one character, which leaves out 10.R, and the second
    // condition leaves out 10.R1. TRIM is needed because the stored numbers may be blank-filled.
    QSqlQuery q = db->exec(t("SELECT adt_npos, adt_nmenge, adt_mreklamation, adt_nid FROM auftragdetail WHERE TRIM(adt_npos) LIKE '10.R_' "
                             "AND TRIM(adt_npos) <> '10.R1' ORDER BY adt_npos"));
    QStringList seen;
    QList<qint64> reworks;
    while (q.next()) {
        seen << QStringLiteral("%1 %2 %3").arg(q.value(0).toString().trimmed()).arg(q.value(1).toDouble()).arg(q.value(2).toString());
        reworks << q.value(3).toLongLong();
    }
    EXPECT_EQ(seen, (QStringList{t("10.R2 1 Maß falsch"), t("10.R3 2 Maß falsch"), t("10.R4 3 Maß falsch"), t("10.R5 4 Maß falsch")}));
    // The order's own position gets no header; each line's position one, named after it.
    EXPECT_EQ(rows(t("stueckliste2"), t("st2_nadtid = ?"), {reworks.value(0)}), 0);
    // Starts at 1 because index 0 is the order's own position; from there i is also the number in
    // the part name T-1 to T-3.
    for (int i = 1; i < 4; ++i) {
        QSqlQuery h = db->exec(t("SELECT st2_nid, st2_cbez, st2_czeichnung FROM stueckliste2 WHERE st2_nadtid = ?"), {reworks.value(i)});
        ASSERT_TRUE(h.next()) << i;
        EXPECT_EQ(h.value(1).toString().trimmed(), t("Rahmen"));
        EXPECT_EQ(h.value(2).toString().trimmed(), t("Z-77"));
        QSqlQuery l = db->exec(t("SELECT stu_cteil, stu_nfarid, stu_lerledigt, stu_nbmenge FROM stueckliste WHERE stu_nst2id = ?"), {h.value(0)});
        ASSERT_TRUE(l.next()) << i;
        EXPECT_EQ(l.value(0).toString().trimmed(), QStringLiteral("T-%1").arg(i));
        EXPECT_EQ(l.value(1).toLongLong(), out.newOrder);
        EXPECT_FALSE(l.value(2).toBool()) << "the copy is not done";
        EXPECT_EQ(l.value(3).toDouble(), 2);
        // A second row would mean that a header received more than the one line it was made for.
        EXPECT_FALSE(l.next());
    }
    EXPECT_EQ(rows(t("stueckliste"), t("stu_nfarid = ?"), {order}), 3) << "the old lines stay with the old order";
}

// A failure while the rework positions are written takes the copied production order back too.
TEST_P(Reklamation, AFailureInTheReworkLeavesNoOrderCopy) {
    const qint64 positionsBefore = rows(t("auftragdetail"));
    // Takes the current services and replaces one of them, so the others keep working.
    navigator::entries::CopyServices failing = navigator::entries::copyServices();
    int calls = 0;
    failing.posKopieren = [&calls](db::DataSession&, qint64, qint64, bool) {
        // The first position copy succeeds and the second throws, so rows have already been
        // written when the failure comes and must be rolled back.
        if (++calls == 2)
            throw std::runtime_error("Kopie der Position fehlgeschlagen");
    };
    navigator::entries::setCopyServices(failing);
    const navigator::entries::ReklamationOutcome out = navigator::entries::reklamation(*db, request(), kUser);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.newOrder, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(rows(t("fertauftrag")), 1);
    EXPECT_EQ(rows(t("auftragdetail")), positionsBefore);
    EXPECT_EQ(rows(t("stueckliste2")), 1);
    EXPECT_EQ(rows(t("stueckliste")), 3);
}

// A cancelled dialog, or the position copy routine missing: nothing is written.
TEST_P(Reklamation, ACancelOrAMissingServiceWritesNothing) {
    const qint64 positionsBefore = rows(t("auftragdetail"));
    navigator::entries::ReklamationRequest r = request();
    r.dialog = [this](const QString& text) -> std::optional<navigator::entries::ComplaintAnswer> {
        asked << text;
        // The third of four questions is cancelled after two were answered. The size expected
        // below is 3, so no question may follow the cancel.
        if (asked.size() == 3)
            return std::nullopt;
        return navigator::entries::ComplaintAnswer{};
    };
    EXPECT_FALSE(navigator::entries::reklamation(*db, r, kUser).ok);
    EXPECT_EQ(asked.size(), 3);
    navigator::entries::CopyServices without = navigator::entries::copyServices();
    // An empty function marks the position copy as not available.
    without.posKopieren = {};
    navigator::entries::setCopyServices(without);
    EXPECT_FALSE(navigator::entries::reklamation(*db, request(), kUser).ok);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, t("Das Kopieren der Position ist nicht verfügbar."));
    // Counted after both attempts, so these checks cover the cancelled one and the one without the
    // service.
    EXPECT_EQ(rows(t("fertauftrag")), 1);
    EXPECT_EQ(rows(t("auftragdetail")), positionsBefore);
    EXPECT_EQ(rows(t("stueckliste2")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Reklamation, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
