// Four workstations post on the same parcel and the same draining FIFO article at once, each in
// a process of its own; four print the same document again and again at once; and a workstation
// that dies inside a posting leaves nothing behind.
#include "platform/db/SqlText.h"
#include "stock/LagBuchen.h"
#include "stock/StockInvariants.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"
#include "tests/stock/StockFixture.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace mivo;
using namespace mivo::test;
namespace F = mivo::fields;
namespace L = F::lagerbewegungen;
namespace A = F::artlager;
namespace D = F::auftragdetail;

namespace {

// Starts copies of the MIVO_POSTING_WORKER program against one scratch database and compares what
// they print with the parcels, movements and article totals they leave behind. The parent inserts
// the starting rows, starts the processes and reads the tables again only after they have ended.
// The arguments after the database target choose the work: a worker number with its posting count,
// "document" or "hang". Expected sums come from the workers' own lines or from fixed quantities,
// so a lost or doubled posting shows up as a difference.
constexpr int kWorkers = 4;
// Per worker, so the first test expects 4 x 500 = 2000 acknowledged postings.
constexpr int kPostings = 500;

// Leading arguments of each worker call. SQLite is reached by the file's path and PostgreSQL by
// the database name, and the worker opens its own connection from them.
QStringList target(const ScratchDatabase& scratch, db::Engine engine) {
    return engine == db::Engine::SQLite ? QStringList{QStringLiteral("sqlite"), scratch.info().path}
                                        : QStringList{QStringLiteral("postgres"), scratch.info().database};
}

// The statement passed in has to end in an open comparison, because the engine's literal for false
// is appended to it. Rows are added here in Decimal, not by SQL SUM, so the exact comparisons do
// not hang on an engine's own summing type.
db::Decimal sumOf(db::Database& d, const QString& sql, qint64 article) {
    db::Decimal sum;
    QSqlQuery q = d.exec(sql + d.falseLiteral(), {article});
    while (q.next())
        sum = stock::plus(sum, stock::toDecimal(q.value(0)));
    return sum;
}

db::Decimal parcelSum(db::Database& d, qint64 article) {
    return sumOf(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::ala_nbestand, A::kTable,
                                A::ala_nartid),
                 article);
}

// Opening stock set up by the fixture has no movement, so this differs from parcelSum by exactly
// that amount.
db::Decimal journalSum(db::Database& d, qint64 article) {
    return sumOf(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", L::lag_nmenge, L::kTable,
                                L::lag_nartid),
                 article);
}

class ConcurrentPostingTest : public ::testing::TestWithParam<db::Engine> {};

}  // namespace

TEST_P(ConcurrentPostingTest, FourWorkstationsPostExactSums) {
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    const qint64 place = f.place(QStringLiteral("A"));
    const qint64 standard = f.article(QStringLiteral("Schraube"));
    const qint64 fifo = f.article(QStringLiteral("Blech"), 2);
    // Opened at 0, so that the parcel's stock and the sum of its movements must come out equal.
    const qint64 parcel = f.parcel(standard, place, "0");
    f.parcel(fifo, place, "5", QDate(2026, 2, 1));
    f.parcel(fifo, place, "5", QDate(2026, 2, 2));

    QElapsedTimer clock;
    clock.start();
    // QProcess can be neither copied nor moved, hence the pointers. Leaving the test early through
    // an ASSERT destroys them, which also kills workers still running.
    std::vector<std::unique_ptr<QProcess>> workers;
    // All workers are started before the first wait; waiting inside this loop would run them one
    // after the other and nothing would compete.
    for (int w = 0; w < kWorkers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(MIVO_POSTING_WORKER),
                 target(tenant.scratch(), GetParam()) +
                     QStringList{QString::number(w), QString::number(kPostings), QString::number(place),
                                 QString::number(standard), QString::number(fifo)});
        workers.push_back(std::move(p));
    }
    // Quantity the workers report as posted, summed per article id.
    std::map<qint64, db::Decimal> acknowledged;
    int postings = 0;
    for (int w = 0; w < kWorkers; ++w) {
        QProcess& p = *workers[std::size_t(w)];
        ASSERT_TRUE(p.waitForFinished(280 * 1000)) << "worker " << w;
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // A line such as "ok 17 -3" adds -3 to article 17. A line that starts with anything else
        // is reported as a failure, but the remaining lines are still read.
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList field = line.split(u' ');
            if (field[0] == QLatin1String("ok")) {
                acknowledged[field[1].toLongLong()] =
                    stock::plus(acknowledged[field[1].toLongLong()], *db::Decimal::parse(field[2]));
                ++postings;
            } else {
                ADD_FAILURE() << "worker " << w << ": " << line.toStdString();
            }
        }
    }
    // Guards the sums below: a worker that stopped early would report less and post less, and the
    // two would still agree.
    EXPECT_EQ(postings, kWorkers * kPostings);
    db::Database& d = tenant.db();
    // the standard article stays on its one parcel
    EXPECT_EQ(f.parcelsOf(standard), std::vector<qint64>{parcel});
    EXPECT_EQ(f.stock(parcel), acknowledged[standard]);
    EXPECT_EQ(journalSum(d, standard), acknowledged[standard]);
    // The two parcels opened with 5 each. If the workers acknowledged -4 in total, the parcels
    // must hold 6 while the movements add up to -4.
    EXPECT_EQ(parcelSum(d, fifo), stock::plus(acknowledged[fifo], db::Decimal(10)));
    EXPECT_EQ(journalSum(d, fifo), acknowledged[fifo]);
    for (qint64 article : {standard, fifo}) {
        EXPECT_EQ(f.value(F::artikel::kTable, article, F::artikel::art_nbestand).toDecimal(), parcelSum(d, article));
        EXPECT_EQ(stock::checkStockInvariants(d, article).join(QStringLiteral("; ")).toStdString(), "");
    }
    std::printf("%s: %d postings by %d processes in %.1f s\n", engineName(GetParam()).c_str(), postings, kWorkers,
                double(clock.elapsed()) / 1000.0);
}

TEST_P(ConcurrentPostingTest, ADocumentPrintedAtFourWorkstationsAtOnceHoldsOnePosting) {
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    const qint64 place = f.place(QStringLiteral("A"));
    // The second position names the article of the lower key: the positions' order is not the
    // order of their articles' keys.
    const qint64 blech = f.article(QStringLiteral("Blech"));
    const qint64 schraube = f.article(QStringLiteral("Schraube"));
    const qint64 schraubeParcel = f.parcel(schraube, place, "10");
    const qint64 blechParcel = f.parcel(blech, place, "10");
    qint64 auf = 0;
    // Also hands back the order's id in auf, which the second position and the workers' arguments
    // need.
    const qint64 erste = f.orderPosition(schraube, {}, {{D::adt_nartid, db::Value(schraube)},
                                                        {D::adt_nmenge, db::Value::numeric(dec("3"), 3)}}, &auf);
    const qint64 zweite = f.insert(D::kTable, {{D::adt_naufid, db::Value(auf)}, {D::adt_nartid, db::Value(blech)},
                                               {D::adt_npos, db::Value("2")}, {D::adt_nmenge, db::Value::numeric(dec("2"), 3)}});

    // Four workers with 25 runs each print the same document 100 times.
    constexpr int kRuns = 25;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < kWorkers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(MIVO_POSTING_WORKER), target(tenant.scratch(), GetParam()) +
                                                          QStringList{QStringLiteral("document"), QString::number(auf),
                                                                      QString::number(kRuns)});
        workers.push_back(std::move(p));
    }
    for (int w = 0; w < kWorkers; ++w) {
        QProcess& p = *workers[std::size_t(w)];
        ASSERT_TRUE(p.waitForFinished(280 * 1000)) << "worker " << w;
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), kRuns) << "worker " << w;
        for (const QString& line : lines)
            EXPECT_EQ(line.toStdString(), "ok") << "worker " << w;
    }
    // 10 - 3 and 10 - 2, as after a single print. If each of the 100 prints added its own posting,
    // the first parcel would stand at -290.
    EXPECT_EQ(f.stock(schraubeParcel), dec("7"));
    EXPECT_EQ(f.stock(blechParcel), dec("8"));
    for (qint64 position : {erste, zweite})
        EXPECT_EQ(f.count(L::kTable, db::sqlText(u"{} = ?", L::lag_nadtid), {position}), 1) << "position " << position;
    for (qint64 article : {schraube, blech})
        EXPECT_EQ(stock::checkStockInvariants(tenant.db(), article).join(QStringLiteral("; ")).toStdString(), "");
}

TEST_P(ConcurrentPostingTest, AProcessKilledInsideAPostingLeavesNoTrace) {
    StockTenant& tenant = StockTenant::forEngine(GetParam());
    StockFixture f(tenant.db());
    const qint64 place = f.place(QStringLiteral("A"));
    const qint64 fifo = f.article(QStringLiteral("Blech"), 2);
    const qint64 march = f.parcel(fifo, place, "5", QDate(2026, 3, 1));
    const qint64 april = f.parcel(fifo, place, "5", QDate(2026, 4, 1));

    QProcess p;
    p.start(QStringLiteral(MIVO_POSTING_WORKER), target(tenant.scratch(), GetParam()) +
                                                     QStringList{QStringLiteral("hang"), QString::number(place),
                                                                 QString::number(fifo)});
    // Output is collected across reads because the marker may arrive in pieces. The loop ends on
    // the marker, after about a minute, or when the process stops by itself.
    QByteArray seen;
    QElapsedTimer clock;
    clock.start();
    while (!seen.contains("inside") && clock.elapsed() < 60000 && p.state() != QProcess::NotRunning)
        if (p.waitForReadyRead(1000))
            seen += p.readAllStandardOutput();
    ASSERT_TRUE(seen.contains("inside")) << p.readAllStandardError().toStdString();
    // Killing gives the worker no chance to roll back on its own, so what is checked below is what
    // the database makes of the broken connection. The wait makes sure the process has really
    // ended before the tables are read.
    p.kill();
    ASSERT_TRUE(p.waitForFinished(30000));

    EXPECT_EQ(f.stock(march), dec("5"));
    EXPECT_EQ(f.stock(april), dec("5"));
    EXPECT_EQ(f.count(L::kTable), 0);
    EXPECT_EQ(f.parcelsOf(fifo).size(), 2u);
    EXPECT_EQ(f.value(F::artikel::kTable, fifo, F::artikel::art_nbestand).toDecimal(), dec("10"));
    EXPECT_EQ(stock::checkStockInvariants(tenant.db(), fifo).join(QStringLiteral("; ")).toStdString(), "");

    // the dead workstation's lock is gone: the same posting goes through now
    stock::StockContext ctx = stockContext(tenant.db());
    ctx.settings.kalkulationInLagbuchen = true;
    stock::Buchung b;
    b.nartid = fifo;
    b.nplaid = place;
    // Takes the 5 of March and 2 of April, which leaves 0 and 3.
    b.nmenge = dec("-7");
    EXPECT_EQ(stock::lagbuchen(ctx, b).status, stock::PostingStatus::Posted);
    EXPECT_EQ(f.stock(march), dec("0"));
    EXPECT_EQ(f.stock(april), dec("3"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrentPostingTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
