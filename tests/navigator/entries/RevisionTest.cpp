/*
 * Runs copies and revisions of offers, drawings, articles and addresses against a test database
 * and checks the rows, messages and journal left behind. The Revision fixture builds its
 * CopyRequests through revise, and reviseOffer also queues the answer to the message box before
 * copy starts. The copy returns the new ids, which the tests use to read single columns back from
 * the database. The pure numbering functions are tested apart, without a database. The last tests
 * cover rollback after a failing step and two threads copying at the same time.
 */
#include "CopyTenant.h"

#include "frame/dialogs/MessageService.h"
#include "navigator/entries/CopyRules.h"

#include <QDate>
#include <thread>

using namespace mivo;
using mivo::test::CopyTenant;

namespace {

// Literals go through fromUtf8 because expected texts such as "Sie können" contain umlauts.
QString t(const char* s) { return QString::fromUtf8(s); }

// The highest mark must be found by value, not as text: among 1 to 10 a text comparison would pick
// 9 and give 10 instead of 11. Letters count on like spreadsheet columns, so AA ranks above Z and
// B, AA, Z leads to AB. Switching a numbered article to letters converts the number first: 3
// stands for C, so D follows. Once a letter is among the marks, letters go on even with the flag
// off, as 2 and A giving B shows.
TEST(RevisionMarks, NextMarkOfEachScheme) {
    struct Case {
        QStringList marks;
        bool letters;
        const char* next;
    };
    QStringList oneToTen;
    for (int i = 1; i <= 10; ++i)
        oneToTen << QString::number(i);
    const Case cases[] = {
        {oneToTen, false, "11"}, {{t("")}, false, "1"}, {{t("2"), t("A")}, false, "B"},
        {{t("")}, true, "A"},    {{t("Z")}, true, "AA"}, {{t("3")}, true, "D"}, {{t("B"), t("AA"), t("Z")}, true, "AB"},
        {{t("0")}, true, "A"},   {{t("99")}, false, "100"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(navigator::entries::nextArticleMark(k.marks, k.letters), t(k.next)) << k.marks.join(u',').toStdString() << " " << k.letters;
    // The suffix of the preceding revision is replaced, not stacked: for revision 2 the function
    // looks for "-1" at the end, so A100-1 becomes A100-2. B-7 does not end that way and keeps its
    // own "-7".
    EXPECT_EQ(navigator::entries::revisionNumber(t("A100"), 1), t("A100-1"));
    EXPECT_EQ(navigator::entries::revisionNumber(t("A100-1"), 2), t("A100-2"));
    EXPECT_EQ(navigator::entries::revisionNumber(t("B-7"), 2), t("B-7-2"));  // "-1" is not where the suffix would begin
}

class Revision : public CopyTenant {
protected:
    // The base class sets up first; the order tables are added to what it has prepared.
    void SetUp() override {
        CopyTenant::SetUp();
        createOrderBoms();
    }
    // Number and status are inserted last, so they replace entries of the same name in more.
    // Status 10 matches the default type of revise.
    qint64 offer(const QString& number, QVariantMap more = {}) {
        more.insert(t("auf_cfaufnr"), number);
        more.insert(t("auf_nstatus"), 10);
        return insert(t("auftrag"), t("auf_nid"), more);
    }
    // The key stays AUF for drawings and articles too; callers change only table, key column, id
    // and type.
    navigator::entries::CopyRequest revise(const QString& table, const QString& key, qint64 id, int type = 10) {
        navigator::entries::CopyRequest r = request(type, table, key, {id});
        r.lrevision = true;
        r.lnoabfrage = true;
        r.currentKey = t("AUF");
        return r;
    }
    // The answer has to be queued before copy runs, because the question comes up inside it. A
    // refused or failed copy returns 0, which a caller can test before using the id.
    qint64 reviseOffer(qint64 id, bool suffix = false) {
        navigator::entries::CopyRequest r = revise(t("auftrag"), t("auf_nid"), id);
        r.settings.revisionSuffix = suffix;
        messages.answerMessage(frame::ResultNo);  // "Kalkulation kopieren"
        const navigator::entries::CopyOutcome out = copy(r);
        return out.copies.empty() ? 0 : out.copies.front();
    }
};

// Offer A100 revised: number kept, revision 1, the old offer marked with a journal entry and
// the note naming the revision; the new one has the old notes but not that note; a
// down-payment invoice written on the old offer points to the new one.
TEST_P(Revision, AnOfferRevised) {
    const qint64 a100 = offer(t("A100"));
    insert(t("notizen"), t("not_nid"), {{t("not_naufid"), a100}, {t("not_text"), t("Kunde ruft an")}});
    // auf_ndach links the invoice to the old offer. The copy must move this link, or the invoice
    // would stay attached to a superseded offer.
    const qint64 invoice = insert(t("auftrag"), t("auf_nid"), {{t("auf_nstatus"), 15}, {t("auf_ndach"), a100}});
    const qint64 rev = reviseOffer(a100);
    ASSERT_NE(rev, 0) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(value(t("auftrag"), t("auf_cfaufnr"), rev).toString(), t("A100"));
    EXPECT_EQ(value(t("auftrag"), t("auf_nrev"), rev).toInt(), 1);
    EXPECT_TRUE(value(t("auftrag"), t("auf_lrev"), a100).toBool());
    EXPECT_FALSE(value(t("auftrag"), t("auf_lrev"), rev).toBool());
    EXPECT_EQ(journal, QStringList{QStringLiteral("%1 Neue Revision erstellt").arg(a100)});
    EXPECT_EQ(value(t("auftrag"), t("auf_ndach"), invoice).toLongLong(), rev);
    QSqlQuery q = db->exec(t("SELECT not_naufid, not_text, not_cuserkz FROM notizen ORDER BY not_nid"));
    QStringList notes;
    // An order id other than the new one is labelled "alt". The text is cut at 22 characters,
    // exactly the length of "Revision 1 erstellt am", so the changing date after it stays out of
    // the comparison. Sorting by not_nid also fixes the order of work: the customer's note is
    // copied before the revision note is written, which is why the latter does not reach the new
    // offer.
    while (q.next())
        notes << QStringLiteral("%1:%2:%3").arg(q.value(0).toLongLong() == rev ? t("neu") : t("alt"), q.value(1).toString().left(22),
                                                 q.value(2).toString());
    EXPECT_EQ(notes, (QStringList{t("alt:Kunde ruft an:"), t("neu:Kunde ruft an:"), t("alt:Revision 1 erstellt am:AB")}));
    // The part cut off above is checked from its end, since the date in the middle differs from
    // run to run.
    q = db->exec(t("SELECT not_text FROM notizen WHERE not_text LIKE 'Revision%'"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().endsWith(t(" von Anna Berg"))) << q.value(0).toString().toStdString();

    // A second revision of the same offer counts on from the highest.
    EXPECT_EQ(value(t("auftrag"), t("auf_nrev"), reviseOffer(rev)).toInt(), 2);
    EXPECT_EQ(journal.size(), 2);
}

// With the suffix setting, A100 gives A100-1 and that gives A100-2; more than one ticked
// entry is refused.
TEST_P(Revision, NumberSuffixAndSingleEntry) {
    const qint64 a100 = offer(t("A100"));
    const qint64 r1 = reviseOffer(a100, true);
    EXPECT_EQ(value(t("auftrag"), t("auf_cfaufnr"), r1).toString(), t("A100-1"));
    // This revises r1, not the original, so the number passed on already ends in "-1".
    const qint64 r2 = reviseOffer(r1, true);
    EXPECT_EQ(value(t("auftrag"), t("auf_cfaufnr"), r2).toString(), t("A100-2"));

    // The request is valid apart from the second id, so the refusal can only come from the number
    // of entries.
    navigator::entries::CopyRequest two = revise(t("auftrag"), t("auf_nid"), a100);
    two.ids.push_back(r1);
    EXPECT_FALSE(copy(two).result);
    EXPECT_EQ(messages.shownTexts().last(), t("Sie können immer nur eine Revision für einen Eintrag erstellen"));
}

// A drawing revised twice: revisions 1 and 2, the earlier ones done, one number for all;
// an article's revision retires it, names the new one and swaps it in the bills of material
// of non-calculation articles.
TEST_P(Revision, DrawingsAndArticles) {
    const qint64 z0 = insert(t("zeichnungen"), t("zei_nid"), {{t("zei_cnr"), t("Z-5")}});
    const qint64 z1 = copy(revise(t("zeichnungen"), t("zei_nid"), z0, 1235)).copies.at(0);
    // The second revision starts from z1. Three rows then share Z-5: z0 and z1 are done, z2 is the
    // open one.
    const qint64 z2 = copy(revise(t("zeichnungen"), t("zei_nid"), z1, 1235)).copies.at(0);
    EXPECT_EQ(value(t("zeichnungen"), t("zei_nrev"), z1).toInt(), 1);
    EXPECT_EQ(value(t("zeichnungen"), t("zei_nrev"), z2).toInt(), 2);
    // The condition takes the true literal from the database object, since engines write boolean
    // constants differently.
    EXPECT_EQ(rows(t("zeichnungen"), t("zei_cnr = 'Z-5' AND zei_lerledigt = %1").arg(db->trueLiteral())), 2);
    EXPECT_EQ(rows(t("zeichnungen"), t("zei_cnr = 'Z-5'")), 3);

    const qint64 art = insert(t("artikel"), t("art_nid"), {{t("art_nnr"), t("T-1")}, {t("art_crev"), t("3")}, {t("art_ckbez"), t("Welle")}});
    const qint64 owner = insert(t("artikel"), t("art_nid"), {{t("art_nnr"), t("G-1")}});
    // art_nfert 4 makes this owner a calculation article. Its line in the bill of material must
    // keep the old part even though the question is answered with yes.
    const qint64 calc = insert(t("artikel"), t("art_nid"), {{t("art_nnr"), t("K-1")}, {t("art_nfert"), 4}});
    const qint64 used = insert(t("stueckliste"), t("stu_nid"), {{t("stu_nartid"), owner}, {t("stu_nuartid"), art}});
    const qint64 inCalc = insert(t("stueckliste"), t("stu_nid"), {{t("stu_nartid"), calc}, {t("stu_nuartid"), art}});
    messages.answerMessage(frame::ResultYes);  // "in den Stücklisten austauschen?"
    navigator::entries::CopyRequest r = revise(t("artikel"), t("art_nid"), art, 63);
    // With letters switched on, the mark 3 continues as D, the same conversion as in the mark
    // table above.
    r.settings.revisionBuchstabe = true;
    const qint64 next = copy(r).copies.at(0);
    EXPECT_EQ(value(t("artikel"), t("art_crev"), next).toString(), t("D"));
    EXPECT_EQ(value(t("artikel"), t("art_ckbez"), next).toString(), t("Welle"));
    EXPECT_EQ(value(t("artikel"), t("art_nnr"), next).toString(), t("T-1"));
    EXPECT_TRUE(value(t("artikel"), t("art_lerledigt"), art).toBool());
    EXPECT_EQ(value(t("artikel"), t("art_nersatz"), art).toLongLong(), next);
    EXPECT_EQ(value(t("stueckliste"), t("stu_nuartid"), used).toLongLong(), next);
    EXPECT_TRUE(value(t("stueckliste"), t("stu_lneurev"), used).toBool());
    EXPECT_EQ(value(t("stueckliste"), t("stu_nuartid"), inCalc).toLongLong(), art);
}

// A failure at any step of an entry leaves none of its rows, filings or log line, and the
// number it drew goes back with the transaction.
TEST_P(Revision, AFailureAtAnyStepLeavesNothing) {
    const qint64 source = offer(t("A100"));
    // Folder, position group, position and note give every step something to write, so a leftover
    // row would change at least one of the counts.
    const qint64 f = folder(t("AUF"), t("AUF0"), t("Angebote"), 10);
    insert(t("posgruppen"), t("pog_nid"), {{t("pog_naufid"), source}});
    insert(t("auftragdetail"), t("adt_nid"), {{t("adt_naufid"), source}});
    insert(t("notizen"), t("not_nid"), {{t("not_naufid"), source}});
    const QStringList tables{t("auftrag"), t("auftragdetail"), t("posgruppen"), t("katzuordnung"), t("notizen")};
    auto counts = [&] {
        QList<qint64> out;
        for (const QString& table : tables)
            out << rows(table);
        return out;
    };
    // Taken after the source rows are in place, so the counts cover exactly the state each failed
    // copy must return to.
    const QList<qint64> before = counts();
    struct Case {
        bool revision;
        navigator::entries::CopyStep at;
    };
    using S = navigator::entries::CopyStep;
    // The Number step is broken for a plain copy and for a revision, since a revision keeps its
    // number while a plain copy draws a new one.
    const Case cases[] = {{false, S::Header}, {false, S::TableSteps}, {false, S::Number}, {false, S::Folders}, {false, S::Dependents},
                          {true, S::Number},  {true, S::Dependents},  {true, S::Revision}};
    for (const Case& k : cases) {
        navigator::entries::CopyRequest r = revise(t("auftrag"), t("auf_nid"), source);
        r.lrevision = k.revision;
        r.currentFolder = f;
        r.weitere = {t("posgruppen,pog_naufid"), t("auftragdetail,adt_naufid")};
        // The hook throws only at the chosen step, so the steps before it have already written
        // when the failure comes. copy is expected to catch the exception and report it through
        // result.
        r.onStep = [&](S step, int) {
            if (step == k.at)
                throw std::runtime_error("Platte voll");
        };
        messages.answerMessage(frame::ResultYes);  // "Kalkulation kopieren"
        EXPECT_FALSE(copy(r).result) << int(k.at);
        EXPECT_EQ(counts(), before) << int(k.at) << " " << k.revision;
    }
    EXPECT_TRUE(logLines().isEmpty());
    // The range was not advanced by the failed copies.
    navigator::entries::CopyRequest plain = revise(t("auftrag"), t("auf_nid"), source);
    plain.lrevision = false;
    messages.answerMessage(frame::ResultNo);
    EXPECT_EQ(value(t("auftrag"), t("auf_cfaufnr"), copy(plain).copies.at(0)).toString(), t("A0001"));
}

// Two workstations at once: copies into one range never share a number, and revisions of
// one drawing get distinct revision numbers.
TEST_P(Revision, TwoWorkstationsAtOnce) {
    const qint64 firm = insert(t("adresse"), t("adr_nid"), {});
    const qint64 drawing = insert(t("zeichnungen"), t("zei_nid"), {{t("zei_cnr"), t("Z-9")}});
    constexpr int kRounds = 6;
    auto station = [&](std::vector<qint64>& made) {
        // The connection is opened inside the thread that uses it, as Qt binds a database
        // connection to its thread.
        auto own = connect();
        for (int i = 0; i < kRounds; ++i) {
            navigator::entries::CopyRequest c = request(1, t("adresse"), t("adr_nid"), {firm});
            c.lnoabfrage = true;
            c.currentKey = t("ADR");
            for (qint64 id : copy(c, own.get()).copies)
                made.push_back(id);
            // Each round revises the original drawing again, not its latest revision. The next
            // number therefore has to come from the highest one stored for the drawing, and both
            // threads compete for it.
            for (qint64 id : copy(revise(t("zeichnungen"), t("zei_nid"), drawing, 1235), own.get()).copies)
                made.push_back(id);
        }
    };
    std::vector<qint64> a, b;
    std::thread first([&] { station(a); });
    std::thread second([&] { station(b); });
    // Each thread fills its own vector, and the vectors are read only after both joins, so they
    // need no lock.
    first.join();
    second.join();
    // Two stations times 6 rounds times 2 copies make 24; a copy that failed would add no id and
    // lower the sum.
    EXPECT_EQ(a.size() + b.size(), size_t(4 * kRounds));
    EXPECT_EQ(count(t("SELECT COUNT(DISTINCT adr_ckdnr) FROM adresse WHERE adr_nid <> ?"), {firm}), 2 * kRounds);
    EXPECT_EQ(count(t("SELECT COUNT(DISTINCT zei_nrev) FROM zeichnungen WHERE zei_nid <> ?"), {drawing}), 2 * kRounds);
    // Twelve distinct revision numbers with 12 as the highest mean that none was skipped.
    EXPECT_EQ(count(t("SELECT MAX(zei_nrev) FROM zeichnungen")), 2 * kRounds);
}

// Runs the TEST_P bodies once per engine; the RevisionMarks test is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, Revision, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
