#include "UiFixture.h"

#include "platform/db/DataSession.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm3.h"
#include "tests/platform/db/LockSession.h"

#include <QDeadlineTimer>
#include <QThread>

#include <QVBoxLayout>

namespace mivo::test {
namespace {

using A = ui::ButtonSet;
using frame::RecordLocks;

// Pages through every payment, starting on the given row.
class LockBrowseForm : public ui::StandardForm3 {
public:
    LockBrowseForm(const ui::FormSetup& s, int startRow = 0) : StandardForm3(s) {
        setObjectName(QStringLiteral("zahlungen_blättern"));
        session().openTable(QStringLiteral("zahlungen")).go(startRow);
        text = new ui::BaseTextBox(this);
        contentLayout()->addWidget(text);
        binder().bind(*text, QStringLiteral("zahlungen"), QStringLiteral("zah_ctext"));
        setMainCursor(QStringLiteral("zahlungen"));
    }
    qint64 currentId() { return session().cursor(QStringLiteral("zahlungen"))->id(); }
    ui::BaseTextBox* text;
};

class BrowseLockTest : public UiTenant {
protected:
    void SetUp() override {
        UiTenant::SetUp();
        ids.push_back(headId);
        for (const char* t : {"Zweite", "Dritte"}) {
            ids.push_back(ws1->db->nextId(QStringLiteral("zahlungen"), QStringLiteral("zah_nid")));
            ws1->db->exec(QStringLiteral("INSERT INTO zahlungen (zah_nid, zah_ctext) VALUES (?, ?)"),
                          {ids.back(), QString::fromLatin1(t)});
        }
        ws1->db->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname) VALUES (?, ?)"),
                      {kOtherUser, QStringLiteral("Max Probe")});
        probe = workstation();
    }
    // Whether some workstation holds the record: a third one tries to take it.
    bool held(qint64 id) {
        const RecordLocks::Claim c = probe->locks->claim(QStringLiteral("zahlungen"), id, 99, QDateTime::currentDateTime());
        if (c.status == RecordLocks::Status::Held)
            probe->locks->release(QStringLiteral("zahlungen"), id);
        return c.status != RecordLocks::Status::Held;
    }
    // The user working at the workstation that acts next.
    void as(int user) { context->context().user.nuserlogin = user; }

    std::vector<qint64> ids;
    std::unique_ptr<Workstation> probe;
    static constexpr int kOtherUser = 8;
};

TEST_P(BrowseLockTest, TheLockFollowsEveryMoveAndEndsWithTheForm) {
    LockBrowseForm form(setupFor(*ws1));
    ASSERT_TRUE(form.init(false));
    form.show();
    EXPECT_EQ(form.lockedRecord(), ids[0]);
    const struct {
        A::Action action;
        int row;
    } moves[] = {{A::Next, 1}, {A::Next, 2}, {A::Previous, 1}, {A::First, 0}, {A::Last, 2}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.row);
        EXPECT_TRUE(form.runAction(m.action));
        EXPECT_EQ(form.lockedRecord(), ids[std::size_t(m.row)]);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(held(ids[std::size_t(r)]), r == m.row) << "record " << r;
    }

    // A saved new record is claimed; the one the form was on is given up.
    ASSERT_TRUE(form.runAction(A::Add));
    form.text->setText(QStringLiteral("Vierte"));
    ASSERT_TRUE(form.text->confirm());
    ASSERT_TRUE(form.runAction(A::Add));
    const qint64 added = form.currentId();
    EXPECT_EQ(form.lockedRecord(), added);
    EXPECT_TRUE(held(added));
    EXPECT_FALSE(held(ids[2]));

    // A delete moves on and holds the record it shows; the deleted one is free.
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(form.runAction(A::Delete));
    EXPECT_NE(form.currentId(), added);
    EXPECT_EQ(form.lockedRecord(), form.currentId());
    EXPECT_TRUE(held(form.currentId()));
    EXPECT_FALSE(held(added));

    // Dropping a new record returns to the record the form holds.
    const qint64 before = form.currentId();
    ASSERT_TRUE(form.runAction(A::Add));
    ASSERT_TRUE(form.runAction(A::Edit));
    EXPECT_EQ(form.currentId(), before);
    EXPECT_EQ(form.lockedRecord(), before);

    ASSERT_TRUE(form.cancelClick());
    EXPECT_FALSE(form.holdsLock());
    for (qint64 id : ids)
        EXPECT_FALSE(held(id));
}

TEST_P(BrowseLockTest, AMoveOntoARecordHeldByAnotherWorkstationIsRefused) {
    auto ws2 = workstation();
    as(kOtherUser);
    LockBrowseForm other(setupFor(*ws2), 1);
    ASSERT_TRUE(other.init(false));
    ASSERT_EQ(other.lockedRecord(), ids[1]);
    as(kUser);
    // A form that would start on the held record does not open.
    LockBrowseForm late(setupFor(*ws1), 1);
    EXPECT_FALSE(late.init(false));
    EXPECT_FALSE(late.isVisible());

    LockBrowseForm form(setupFor(*ws1));
    ASSERT_TRUE(form.init(false));
    form.show();
    ws1->lockDialog.texts.clear();
    EXPECT_FALSE(form.runAction(A::Next));  // the lock dialog is answered with "Abbrechen"
    EXPECT_EQ(ws1->lockDialog.texts, QStringList{QStringLiteral("Datensatz ist von User Max Probe gesperrt")});
    EXPECT_EQ(form.text->text(), QStringLiteral("Anzahlung"));
    EXPECT_EQ(form.currentId(), ids[0]);
    EXPECT_EQ(form.lockedRecord(), ids[0]);
    EXPECT_TRUE(form.runAction(A::Edit));  // its own record stays editable
    EXPECT_TRUE(form.runAction(A::Edit));

    // Past the held record; from the last one back onto it is refused as well.
    EXPECT_TRUE(form.runAction(A::Last));
    EXPECT_EQ(form.lockedRecord(), ids[2]);
    EXPECT_FALSE(held(ids[0]));
    EXPECT_FALSE(form.runAction(A::Previous));
    EXPECT_EQ(form.text->text(), QStringLiteral("Dritte"));

    // Opened read-only in the lock dialog: shown, but neither edited nor deleted.
    ws1->lockDialog.answers = {frame::SperreReadOnly};
    EXPECT_TRUE(form.runAction(A::Previous));
    EXPECT_EQ(form.text->text(), QStringLiteral("Zweite"));
    EXPECT_TRUE(form.recordReadOnly());
    EXPECT_FALSE(form.holdsLock());
    EXPECT_FALSE(held(ids[2]));
    EXPECT_FALSE(form.runAction(A::Edit));
    EXPECT_FALSE(form.runAction(A::Delete));
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zahlungen WHERE row_deleted = %1").arg(ws1->db->falseLiteral())).toInt(), 3);

    // Once the other workstation has moved on, the record is taken on the next move onto it.
    as(kOtherUser);
    EXPECT_TRUE(other.runAction(A::First));
    as(kUser);
    EXPECT_TRUE(form.runAction(A::Last));
    EXPECT_TRUE(form.runAction(A::Previous));
    EXPECT_EQ(form.lockedRecord(), ids[1]);
    EXPECT_FALSE(form.recordReadOnly());
}

// The lock connection breaks while a record is edited (PostgreSQL then frees its locks) and
// another workstation takes the record: the save is refused with the message, the form turns
// read-only and holds nothing; with the lock kept (SQLite's file locks) the save goes through.
TEST_P(BrowseLockTest, ALostLockEndsEditing) {
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    auto ws2 = workstation();
    LockBrowseForm form(setupFor(*ws1));
    ASSERT_TRUE(form.init(false));
    form.show();
    ASSERT_EQ(form.lockedRecord(), ids[0]);
    ASSERT_TRUE(form.runAction(A::Edit));
    form.text->setText(QStringLiteral("meins"));
    ASSERT_TRUE(form.text->confirm());
    if (pg) {
        using db::RecordLockService;
        ASSERT_NO_FATAL_FAILURE(terminateLockSession(
            *ws2->db, RecordLockService::lockKey(RecordLockService::RecordLock,
                                                 RecordLockService::recordLockId(QStringLiteral("ZAHLUNGEN"), ids[0]))));
        RecordLocks::Status got = RecordLocks::Status::HeldElsewhere;
        for (QDeadlineTimer deadline(10000); got != RecordLocks::Status::Held && !deadline.hasExpired(); QThread::msleep(20))
            got = ws2->locks->claim(QStringLiteral("zahlungen"), ids[0], 99, QDateTime::currentDateTime()).status;
        ASSERT_EQ(got, RecordLocks::Status::Held);
        EXPECT_FALSE(form.saveall());
        EXPECT_EQ(messages.shownTexts(), QStringList{frame::lockLostMessage()});
        EXPECT_TRUE(form.lockLost());
        EXPECT_TRUE(form.lreadonly());
        EXPECT_FALSE(form.holdsLock());
        EXPECT_TRUE(form.recordReadOnly());
        EXPECT_EQ(scalar(QStringLiteral("SELECT zah_ctext FROM zahlungen WHERE zah_nid = %1").arg(ids[0])).toString().trimmed(),
                  QStringLiteral("Anzahlung"));
        EXPECT_TRUE(ws2->locks->holds(QStringLiteral("zahlungen"), ids[0]));
    } else {
        EXPECT_TRUE(form.saveall()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(form.holdsLock());
        EXPECT_EQ(scalar(QStringLiteral("SELECT zah_ctext FROM zahlungen WHERE zah_nid = %1").arg(ids[0])).toString().trimmed(),
                  QStringLiteral("meins"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BrowseLockTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
