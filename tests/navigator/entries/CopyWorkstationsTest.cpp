/*
 * Runs the entry copy on two threads at once, each with its own database connection, and checks
 * that the numbers handed out neither collide nor leave gaps; a further test reads a copied entry
 * back over a new connection. Each station collects the ids of its copies in a vector of its own,
 * and these are joined after both threads have ended, so the checks run on the test's thread
 * alone. The tests run for each engine the test support lists.
 */
#include "CopyTenant.h"

#include "frame/dialogs/HeadlessMessageService.h"
#include "frame/dialogs/MessageService.h"

#include <mutex>
#include <thread>

using namespace mivo;
using mivo::test::CopyTenant;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// Answers No to every question, from any thread ("Kalkulation kopieren" on two stations).
class AnswersNo : public frame::HeadlessMessageService {
public:
    // Both stations call this, so the counter changes under the mutex. The request is not looked
    // at: a question of any kind gets No and is counted, which is how an unexpected extra question
    // shows up in the total.
    int messageBox(const frame::MessageBoxRequest&) override {
        std::lock_guard lock(mutex_);
        ++asked_;
        return frame::ResultNo;
    }
    int asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    std::mutex mutex_;
    int asked_ = 0;
};

class CopyWorkstations : public CopyTenant {
protected:
    // Two workstations, each on its own connection, running `work` at once.
    void atOnce(const std::function<void(db::Database&, std::vector<qint64>&)>& work, std::vector<qint64>& made) {
        // One vector per thread, so the stations need no lock for their results.
        std::vector<qint64> a, b;
        auto station = [&](std::vector<qint64>& out) {
            // Connected inside the thread, because a Qt SQL connection may be used only by the
            // thread that created it.
            auto own = connect();
            work(*own, out);
        };
        std::thread first([&] { station(a); });
        std::thread second([&] { station(b); });
        // Both joins must come before a and b are read. An exception leaving `work` would end the
        // whole process, since nothing catches it in the thread.
        first.join();
        second.join();
        // The first station's ids come before the second's, which says nothing about the order of
        // creation; the tests therefore compare sorted values.
        made = a;
        made.insert(made.end(), b.begin(), b.end());
    }
    QStringList texts(const QString& table, const QString& field, const std::vector<qint64>& ids) {
        QStringList out;
        for (qint64 id : ids)
            out << value(table, field, id).toString().trimmed();
        // Sorted as text, so "10" comes before "2" unless the numbers are padded.
        out.sort();
        return out;
    }
    static constexpr int kRounds = 5;
};

// Two workstations taking sub-copies of one address at once: every copy has its own "/NNN",
// together the first ten.
TEST_P(CopyWorkstations, SubCopiesOfOneSourceTakeDistinctNumbers) {
    const qint64 firm = insert(t("adresse"), t("adr_nid"), {{t("adr_ckdnr"), t("K-7")}});
    std::vector<qint64> made;
    atOnce(
        [&](db::Database& own, std::vector<qint64>& out) {
            for (int i = 0; i < kRounds; ++i) {
                navigator::entries::CopyRequest r = request(1, t("adresse"), t("adr_nid"), {firm});
                r.lnoabfrage = true;
                // With labruf the copy's number is built from the source's own number, here K-7,
                // so both stations compete for the same suffixes.
                r.labruf = true;
                r.currentKey = t("ADR");
                for (qint64 id : copy(r, &own).copies)
                    out.push_back(id);
            }
        },
        made);
    ASSERT_EQ(made.size(), size_t(2 * kRounds));
    QStringList expected;
    // Padded to three digits, K-7/001 to K-7/010, so the text order of texts() is also the number
    // order. A duplicate or a gap makes the lists differ.
    for (int i = 1; i <= 2 * kRounds; ++i)
        expected << QStringLiteral("K-7/%1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(texts(t("adresse"), t("adr_ckdnr"), made), expected);
}

// Two workstations revising one offer at once: every revision has its own number, together
// 1 to 10; the offer keeps its number and is marked superseded once.
TEST_P(CopyWorkstations, RevisionsOfOneOfferAreDistinct) {
    const qint64 offer = insert(t("auftrag"), t("auf_nid"), {{t("auf_cfaufnr"), t("A100")}, {t("auf_nstatus"), 10}});
    AnswersNo answers;
    // Replaces the fixture's scripted dialogs while the two threads ask. The service is a local
    // object, so the fixture's own must be set again before this test returns; no ASSERT stands in
    // between that could return early.
    frame::setMessageService(&answers);
    std::vector<qint64> made;
    atOnce(
        [&](db::Database& own, std::vector<qint64>& out) {
            for (int i = 0; i < kRounds; ++i) {
                navigator::entries::CopyRequest r = request(10, t("auftrag"), t("auf_nid"), {offer});
                r.lrevision = true;
                r.lnoabfrage = true;
                r.currentKey = t("AUF");
                for (qint64 id : copy(r, &own).copies)
                    out.push_back(id);
            }
        },
        made);
    frame::setMessageService(&messages);
    ASSERT_EQ(made.size(), size_t(2 * kRounds));
    EXPECT_EQ(answers.asked(), 2 * kRounds) << "one calculation question per revision, nothing else";
    QStringList expected;
    for (int i = 1; i <= 2 * kRounds; ++i)
        expected << QString::number(i);
    QStringList revisions = texts(t("auftrag"), t("auf_nrev"), made);
    // texts() delivers 1, 10, 2 and so on; the expected list counts upwards, so the revisions are
    // sorted again by value.
    std::sort(revisions.begin(), revisions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(revisions, expected);
    // The revisions share the offer's number: ten copies and the offer itself make 11 rows.
    EXPECT_EQ(rows(t("auftrag"), t("auf_cfaufnr = 'A100'")), 2 * kRounds + 1);
    EXPECT_TRUE(value(t("auftrag"), t("auf_lrev"), offer).toBool());
    EXPECT_EQ(journal.count(QStringLiteral("%1 Neue Revision erstellt").arg(offer)), 1);
}

// A copy filed into a chosen folder is there after the tenant is closed and opened anew,
// filed under the list's entry type, and only there.
TEST_P(CopyWorkstations, ACopiedEntryIsInItsFolderAfterARestart) {
    // Source and target folder differ but have the same type, so a filing taken over from the
    // source would be noticed.
    const qint64 angebote = folder(t("AUF"), t("AUF0"), t("Angebote"), 10);
    const qint64 archiv = folder(t("AUF2"), t("AUF0"), t("Archiv"), 10);
    const qint64 source = insert(t("auftrag"), t("auf_nid"), {{t("auf_cfaufnr"), t("A7")}, {t("auf_nstatus"), 10}});
    file(source, archiv, 10);
    pick(angebote, t("AUF"));
    messages.answerMessage(frame::ResultYes);  // "Wollen Sie wirklich 1 Eintrag kopieren?"
    messages.answerMessage(frame::ResultNo);   // "Kalkulation kopieren"
    const qint64 c = copy(request(10, t("auftrag"), t("auf_nid"), {source})).copies.at(0);

    // The context's pointer is cleared before the connection it points to is destroyed, and set
    // again once the new one exists.
    context->context().tenant.database = nullptr;
    db.reset();
    db = connect();
    context->context().tenant.database = db.get();
    EXPECT_EQ(filings(c), QList<qint64>{angebote});
    EXPECT_EQ(count(t("SELECT akt_nstatus FROM katzuordnung WHERE akt_nzuord = ?"), {c}), 10);
    EXPECT_EQ(filings(source), QList<qint64>{archiv});
    // A fresh number, not the source's A7.
    EXPECT_EQ(value(t("auftrag"), t("auf_cfaufnr"), c).toString().trimmed(), t("A0001"));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CopyWorkstations, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
