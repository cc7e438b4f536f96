/*
 * Checks the notices and chores of the navigator's start against a real database: the yearly cash
 * book folder, the overdue deliveries and the directives due for a user. The tests insert their
 * own rows through small lambdas, call the service and compare what it returns or leaves in the
 * tables. Dates are passed in as a fixed day, so the results do not depend on the clock. One test
 * runs a second thread with its own connection to check that two starts at once do not create the
 * folder twice.
 */
#include "NavTenant.h"

#include "navigator/services/StartupNotices.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <thread>

using namespace mivo;

namespace {

class Notices : public mivo::test::NavTenant {};

TEST_P(Notices, CashBookFolderOnce) {
    EXPECT_TRUE(navigator::ensureCashBookFolder(*db, 2031, kUser));
    auto second = connect();
    // True means that the folder exists and not that this call made it, so the second call
    // succeeds as well. The count below tells the two apart.
    EXPECT_TRUE(navigator::ensureCashBookFolder(*second, 2031, kUser));  // the next start finds it
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kategorien WHERE kat_ckey = 'KAS_2031'")), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kat_cparent FROM kategorien WHERE kat_ckey = 'KAS_2031'")).toString().trimmed(),
              QStringLiteral("BU3"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kat_ntyp FROM kategorien WHERE kat_ckey = 'KAS_2031'")).toInt(), 67);
}

// Two workstations start in a new year at once: the second checks while the first is between
// its check and its insert. It must wait for the first and then find its folder.
TEST_P(Notices, TwoWorkstationsStartingAtOnceCreateOneCashBookFolder) {
    // Atomic because this thread polls it while the other one runs. otherOk and otherError are
    // plain variables and may be read only after join().
    std::atomic<bool> otherDone{false};
    bool otherOk = false;
    QString otherError;
    std::thread other;
    const db::ConnectionInfo info = scratch->info();
    auto otherStarts = [&] {
        other = std::thread([&] {
            try {
                // The thread opens a connection of its own, since Qt allows a database connection
                // to be used only in the thread that created it.
                auto second = db::Database::open(info);
                second->setCatalog(&schema::Registry::instance());
                otherOk = navigator::ensureCashBookFolder(*second, 2032, kUser + 1, &otherError);
            } catch (const std::exception& e) {
                // An exception that left the thread function would end the whole program, so it is
                // kept as text and shown with the failed check.
                otherError = QString::fromUtf8(e.what());
            }
            // Set after a failure too, so that the wait below does not run its full time for
            // nothing.
            otherDone = true;
        });
        // Time enough for the other start to get past an unguarded check and write.
        QElapsedTimer waited;
        waited.start();
        // If the other start is held back as it should be, it cannot finish here, and the loop
        // ends after 1500 ms. The first start then inserts and commits, and only that lets the
        // other go on. Waiting without a limit would block both for good.
        while (!otherDone && waited.elapsed() < 1500)
            QThread::msleep(10);
    };
    QString error;
    // The last argument is called between the check and the insert, the one moment in which a
    // second start could slip in.
    EXPECT_TRUE(navigator::ensureCashBookFolder(*db, 2032, kUser, &error, otherStarts)) << error.toStdString();
    // Must come before otherOk and otherError are read, and a std::thread destroyed without join()
    // would end the program.
    other.join();
    EXPECT_TRUE(otherOk) << otherError.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kategorien WHERE kat_ckey = 'KAS_2032' AND row_deleted = ") +
                    db->falseLiteral()),
              1);
    // written through the save routine's hooks, which stamp the creation date
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kategorien WHERE kat_ckey = 'KAS_2032' AND kat_derst > ?"),
                    {QDate(2000, 1, 1)}),
              1);
}

TEST_P(Notices, OverdueDeliveriesOneLinePerOrder) {
    const QDate today(2024, 6, 15);
    auto order = [&](const char* nr, int user) {
        const qint64 id = db->nextId(QStringLiteral("bestell"), QStringLiteral("bes_nid"));
        db->exec(QStringLiteral("INSERT INTO bestell (bes_nid, bes_nextid, bes_nbearb2, bes_nstatus) VALUES (?, ?, ?, 0)"),
                 {id, QString::fromLatin1(nr), user});
        return id;
    };
    // An invalid date is written as 1 January of year 1, the database's stand for "no date". An
    // order without a confirmed date is judged by the first date.
    auto position = [&](qint64 order, const QDate& first, const QDate& confirmed, double qty, double delivered) {
        db->exec(QStringLiteral("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_dldate, bdt_dldate4, bdt_nmenge, bdt_nmenge2) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {db->nextId(QStringLiteral("bestelldetails"), QStringLiteral("bdt_nid")), order,
                  first.isValid() ? first : QDate(1, 1, 1), confirmed.isValid() ? confirmed : QDate(1, 1, 1), qty, delivered});
    };
    const qint64 twice = order("B-1", kUser);
    position(twice, QDate(2024, 6, 1), {}, 5, 0);
    // One of five has been delivered, so this position is still open. Together with the one above
    // it makes two overdue positions that must give a single line.
    position(twice, QDate(2024, 6, 2), {}, 5, 1);
    const qint64 confirmed = order("B-2", kUser);
    position(confirmed, QDate(2024, 6, 1), QDate(2024, 7, 1), 5, 0);  // confirmed date in the future
    const qint64 delivered = order("B-3", kUser);
    position(delivered, QDate(2024, 6, 1), {}, 5, 5);
    const qint64 otherUser = order("B-4", kUser + 1);
    position(otherUser, QDate(2024, 6, 1), {}, 5, 0);

    // Only B-1 is left of the four orders: B-2 is confirmed for July, B-3 is fully delivered and
    // B-4 belongs to another user.
    const auto lines = navigator::overdueDeliveries(*db, kUser, today);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.front().text, QStringLiteral("Bestellung B-1 Liefertermin überschritten"));
    EXPECT_EQ(lines.front().bes_nid, twice);
}

TEST(DirectiveDueTest, IntervalTable) {
    const QDate today(2024, 6, 15);
    struct Case { int interval; QDate last; bool due; };
    // Without a last date, intervals 1 and 6 are due at once, while 0 and 7 are never due. The
    // limit itself counts as due: for interval 2 and 15 June, a last date of 8 June is due and 9
    // June is not. Months follow the calendar, so for interval 5 the first day not yet due is 16
    // December 2023.
    const Case cases[] = {
        {1, QDate(), true}, {6, QDate(), true}, {0, QDate(), false}, {7, QDate(), false},
        {1, today, false}, {1, today.addDays(-1), true},
        {2, today.addDays(-7), true}, {2, today.addDays(-6), false},
        {3, today.addMonths(-1), true}, {3, today.addMonths(-1).addDays(1), false},
        {4, today.addMonths(-3), true}, {5, today.addMonths(-6).addDays(1), false}, {6, today.addMonths(-12), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(navigator::directiveDue(c.interval, c.last, today), c.due) << c.interval << " " << c.last.toString().toStdString();
}

TEST_P(Notices, DirectivesForUserAndGroups) {
    const QDate today(2024, 6, 15);
    // The target tells who is meant: a negative number is a group, a positive one a user and 0
    // everybody.
    auto directive = [&](int target, int interval, const QDate& from, const QString& files = {}) {
        const qint64 id = db->nextId(QStringLiteral("anordnungen"), QStringLiteral("ano_nid"));
        db->exec(QStringLiteral("INSERT INTO anordnungen (ano_nid, ano_nperid, ano_nivall, ano_ddatum, ano_manhang) VALUES (?, ?, ?, ?, ?)"),
                 {id, target, interval, from, files});
        return id;
    };
    // Puts the user into group 30, which is what turns into the target -30 below.
    db->exec(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nzuord, akt_nkatid, akt_nstatus) VALUES (?, ?, 30, 8)"),
             {db->nextId(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid")), kUser});
    const qint64 group = directive(-30, 1, QDate(2024, 1, 1), QStringLiteral("a.pdf\n\n b.pdf"));
    const qint64 all = directive(0, 2, QDate(2024, 1, 1));
    directive(-31, 1, QDate(2024, 1, 1));          // another group
    directive(kUser, 1, QDate(2024, 7, 1));        // not valid yet
    // Interval 2 comes round after seven days, and the acknowledgement below is six days old, so
    // this one is not due yet.
    const qint64 acknowledged = directive(kUser, 2, QDate(2024, 1, 1));
    db->exec(QStringLiteral("INSERT INTO anorddf (adf_nid, adf_nanoid, adf_nuser, adf_ddatum) VALUES (?, ?, ?, ?)"),
             {db->nextId(QStringLiteral("anorddf"), QStringLiteral("adf_nid")), acknowledged, kUser,
              QDateTime(today.addDays(-6), QTime(9, 0))});

    const QVector<qint64> targets = navigator::userGroupTargets(*db, kUser);
    // Order counts here: groups first, then the user, then everybody.
    EXPECT_EQ(targets, (QVector<qint64>{-30, kUser, 0}));
    const auto due = navigator::dueDirectives(*db, kUser, targets, today);
    ASSERT_EQ(due.size(), 2);
    EXPECT_EQ(due.at(0).ano_nid, group);
    // The text is split at line breaks and the empty line dropped, but the blank in front of the
    // second name is kept.
    EXPECT_EQ(due.at(0).attachments, (QStringList{QStringLiteral("a.pdf"), QStringLiteral(" b.pdf")}));
    EXPECT_EQ(due.at(1).ano_nid, all);

    // Without the directive window the user is told, and nothing is recorded.
    navigator::showDirective(due.at(0));
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Die Anzeige betrieblicher Anordnungen ist nicht verfügbar."));
    // The one row is the acknowledgement inserted above; a directive that could not be shown must
    // not count as read.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM anorddf")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Notices, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
