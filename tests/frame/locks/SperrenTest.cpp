#include "frame/core/AppContext.h"
#include "frame/locks/Sperren.h"
#include "platform/db/RecordLockService.h"
#include "tests/frame/login/TestTenant.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TestTenant;

namespace {

// Plays the user of the lock dialog: records what it was shown and answers as told.
class ScriptedSperre : public SperreDialogRunner {
public:
    std::function<int(const SperreContext&)> answer = [](const SperreContext&) { return int(SperreGiveUp); };
    int run(const SperreContext& context) override {
        shownText = context.text;
        waitOffered = context.waitAllowed;
        ++runs;
        return answer(context);
    }
    QString shownText;
    bool waitOffered = false;
    int runs = 0;
};

class SperrenTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant = &TestTenant::forEngine(GetParam());
        ctx().tenant.database = &tenant->db();
        anna = tenant->addPerson(QStringLiteral("anna"));
        bert = tenant->addPerson(QStringLiteral("bert"));
        ctx().user.nuserlogin = int(anna);
        myService = db::RecordLockService::open(tenant->info());
        otherService = db::RecordLockService::open(tenant->info());
        mine = std::make_unique<RecordLocks>(tenant->db(), *myService);
        theirs = std::make_unique<RecordLocks>(tenant->db(), *otherService);
    }
    AppContext& ctx() { return scope.context(); }
    SperrenResult open(qint64 record) { return sperren(*mine, {QStringLiteral("person"), QStringLiteral("per_nid"), record}, dialog); }
    int liveRows() {
        return tenant->db().scalar(QStringLiteral("SELECT COUNT(*) FROM sperren WHERE row_deleted = %1").arg(tenant->db().falseLiteral())).toInt();
    }

    ScopedAppContext scope;
    TestTenant* tenant = nullptr;
    qint64 anna = 0, bert = 0;
    std::unique_ptr<db::RecordLockService> myService, otherService;
    std::unique_ptr<RecordLocks> mine, theirs;
    ScriptedSperre dialog;
};

TEST_P(SperrenTest, FreeRecordIsLockedWithoutDialogAndNewRecordsAreNot) {
    const SperrenResult r = open(bert);
    EXPECT_TRUE(r.open);
    EXPECT_TRUE(r.locked);
    EXPECT_FALSE(r.readOnly);
    EXPECT_EQ(dialog.runs, 0);
    EXPECT_EQ(liveRows(), 1);
    EXPECT_EQ(r.statusText, QStringLiteral(" -  - #%1/%1 Person").arg(bert));  // person has no stamps here

    EXPECT_FALSE(sperren(*mine, {QStringLiteral("person"), QStringLiteral("per_nid"), 0}, dialog).locked);
    EXPECT_FALSE(sperren(*mine, {QStringLiteral("person"), QStringLiteral("per_nid"), anna, true}, dialog).locked);
    ctx().options.plnolocking = true;
    EXPECT_FALSE(open(anna).locked);
    EXPECT_EQ(liveRows(), 1);
}

TEST_P(SperrenTest, StatusTextNamesCreatorAndChanger) {
    tenant->db().exec(QStringLiteral("DELETE FROM adresse"));
    tenant->db().exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_derst, adr_nerstuser, adr_dlaen) VALUES "
                                     "(12, '2026-03-04 07:05:00', ?, '2026-03-05 16:40:00')"),
                      {bert});
    const SperrenResult r = sperren(*mine, {QStringLiteral("adresse"), QStringLiteral("adr_nid"), 12}, dialog);
    ASSERT_TRUE(r.locked);
    EXPECT_EQ(r.statusText,
              QStringLiteral("Erstellt :04.03.2026 07:05 durch bert - Zuletzt geändert :05.03.2026 16:40 - #12/12 Adresse"));
}

TEST_P(SperrenTest, HeldRecordOffersReadOnlyOrGiveUpAndNamesTheHolder) {
    ASSERT_EQ(theirs->claim(QStringLiteral("PERSON"), bert, int(bert), {}).status, RecordLocks::Status::Held);
    dialog.answer = [](const SperreContext&) { return int(SperreReadOnly); };
    SperrenResult r = open(bert);
    EXPECT_EQ(dialog.shownText, QStringLiteral("Datensatz ist von User bert gesperrt"));
    EXPECT_TRUE(dialog.waitOffered);
    EXPECT_TRUE(r.open);
    EXPECT_TRUE(r.readOnly);
    EXPECT_FALSE(r.locked);

    dialog.answer = [](const SperreContext&) { return int(SperreGiveUp); };
    r = open(bert);
    EXPECT_FALSE(r.open);
    EXPECT_EQ(liveRows(), 1);  // the holder's row only

    // A holder without a person row is named neutrally.
    ASSERT_EQ(theirs->claim(QStringLiteral("person"), anna, 4711, {}).status, RecordLocks::Status::Held);
    open(anna);
    EXPECT_EQ(dialog.shownText, QStringLiteral("Datensatz ist von einem anderen User gesperrt"));
}

TEST_P(SperrenTest, WaitingGetsTheLockOnceTheHolderReleasesIt) {
    ASSERT_EQ(theirs->claim(QStringLiteral("person"), bert, int(bert), {}).status, RecordLocks::Status::Held);
    dialog.answer = [&](const SperreContext& c) {
        EXPECT_FALSE(c.poll());  // still held
        EXPECT_TRUE(theirs->saveThenRelease(QStringLiteral("person"), bert, [] { return true; }));
        return c.poll() ? int(SperreAcquired) : int(SperreGiveUp);
    };
    const SperrenResult r = open(bert);
    EXPECT_TRUE(r.open);
    EXPECT_TRUE(r.locked);
    EXPECT_TRUE(mine->holds(QStringLiteral("person"), bert));
    EXPECT_EQ(tenant->db().scalar(QStringLiteral("SELECT spe_nuser FROM sperren WHERE row_deleted = %1").arg(tenant->db().falseLiteral())).toInt(), anna);
}

TEST_P(SperrenTest, OwnLockInAnotherFormIsNamedAndWaitNotOffered) {
    ASSERT_TRUE(open(bert).locked);
    dialog.answer = [](const SperreContext&) { return int(SperreReadOnly); };
    const SperrenResult r = open(bert);
    EXPECT_EQ(dialog.shownText, QStringLiteral("Der Datensatz wird bereits von Ihnen benutzt"));
    EXPECT_FALSE(dialog.waitOffered);
    EXPECT_TRUE(r.readOnly);
}

TEST_P(SperrenTest, OverrideOpensUnlockedAndReleaseWaitsForTheSave) {
    ASSERT_EQ(theirs->claim(QStringLiteral("person"), bert, int(bert), {}).status, RecordLocks::Status::Held);
    dialog.answer = [](const SperreContext&) { return int(SperreOverride); };
    const SperrenResult r = open(bert);
    EXPECT_TRUE(r.open);
    EXPECT_TRUE(r.overridden);
    EXPECT_FALSE(r.locked);
    // A failed save keeps the holder's lock; only a successful one gives it up.
    EXPECT_FALSE(theirs->saveThenRelease(QStringLiteral("person"), bert, [] { return false; }));
    EXPECT_TRUE(theirs->holds(QStringLiteral("person"), bert));
    EXPECT_TRUE(theirs->saveThenRelease(QStringLiteral("person"), bert, [] { return true; }));
    EXPECT_EQ(liveRows(), 0);
}

TEST_P(SperrenTest, TwoEditorsNeverHoldTheSameRecord) {
    // Alternating claims from two processes' services on the same records, as if two
    // workstations opened them at once; aliases differ only in case. The caller's open
    // transaction neither hides a claim from the other side nor takes it back.
    tenant->db().begin();
    for (qint64 record = 1; record <= 30; ++record) {
        const auto a = mine->claim(QStringLiteral("auftrag"), record, int(anna), {});
        const auto b = theirs->claim(QStringLiteral("AUFTRAG"), record, int(bert), {});
        EXPECT_NE(a.status == RecordLocks::Status::Held, b.status == RecordLocks::Status::Held) << record;
        EXPECT_EQ(a.rowId, b.rowId);
        if (record % 3 == 0)
            mine->release(QStringLiteral("auftrag"), record);
    }
    tenant->db().rollback();
    EXPECT_EQ(liveRows(), 20);
    EXPECT_EQ(mine->releaseAll(), 20);
    EXPECT_EQ(liveRows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SperrenTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
