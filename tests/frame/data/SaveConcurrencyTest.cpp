// Eight workstations save different fields of the same rows through the save routine at
// once, each in a process of its own, for a while on each engine.
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/frame/data/worker/SaveWorkerTable.h"
#include "tests/support/TestDatabases.h"

#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace mivo;
namespace sw = mivo::test::saveworker;

namespace {

// Handed to the workers as their running time; the wait for each of them allows another minute for
// start and finish.
constexpr int kSeconds = 20;

class SaveConcurrencyTest : public ::testing::TestWithParam<db::Engine> {};

}  // namespace

// The workers report on their output how many saves were acknowledged, and the test compares these
// counts with the rows in the database. A field lower than its count means that a save was
// overwritten by another process; a higher one means that a save took effect without being
// acknowledged.
TEST_P(SaveConcurrencyTest, EightWorkstationsLoseNothingAndConflictOnlyOnSharedFields) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db::MemoryCatalog catalog;
    catalog.add(sw::table());
    db::createTableFromMeta(*db, *catalog.table(sw::kTable));
    db->setCatalog(&catalog);
    // The rows are there before the first worker starts, so the workers only change existing rows.
    for (int r = 1; r <= sw::kRows; ++r)
        db->exec(QStringLiteral("INSERT INTO \"werkstueck\" (\"wst_nid\") VALUES (?)"), {r});

    const bool sqlite = GetParam() == db::Engine::SQLite;
    std::vector<std::unique_ptr<QProcess>> workers;
    // All workers are started before the first wait, since the test depends on them running side
    // by side.
    for (int w = 0; w < sw::kWorkers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(MIVO_SAVE_WORKER),
                 {sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"),
                  sqlite ? scratch.info().path : scratch.info().database, QString::number(w), QString::number(kSeconds)});
        workers.push_back(std::move(p));
    }

    // acknowledged saves per row: [worker's own field], shared field, added in SQL
    std::map<qint64, std::map<int, int>> own;
    std::map<qint64, int> shared, added;
    int sharedConflicts = 0;
    for (int w = 0; w < sw::kWorkers; ++w) {
        QProcess& p = *workers[std::size_t(w)];
        ASSERT_TRUE(p.waitForFinished((kSeconds + 60) * 1000)) << "worker " << w;
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // A count line holds a word, the row's key and a number: "own 3 17" says that this worker
        // had 17 saves of its own field acknowledged on row 3.
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u' ');
            if (f[0] == QLatin1String("conflict")) {
                // only the field the others change too, named, on a row that exists
                EXPECT_EQ(line, QStringLiteral("conflict shared %1 0").arg(sw::kShared)) << "worker " << w;
                ++sharedConflicts;
            } else if (f[0] == QLatin1String("own")) {
                // Assigned, because only worker w writes this field. The shared and added counts
                // are summed, because several workers contribute to them.
                own[f[1].toLongLong()][w] = f[2].toInt();
            } else if (f[0] == QLatin1String("shared")) {
                shared[f[1].toLongLong()] += f[2].toInt();
            } else if (f[0] == QLatin1String("busy")) {
                continue;  // refused in time and not acknowledged: the counts below do not include it
            } else if (f[0] == QLatin1String("added")) {
                added[f[1].toLongLong()] += f[2].toInt();
            } else {
                // An unknown line fails the test, so that a worker's unexpected output is not
                // silently left out of the counts.
                ADD_FAILURE() << "worker " << w << ": " << line.toStdString();
            }
        }
    }

    db::DataSession check(*db);
    db::Cursor& c = check.openTable(sw::kTable);
    ASSERT_EQ(c.rowCount(), sw::kRows);
    int saves = 0, sharedSaves = 0, additions = 0;
    for (c.first(); !c.eof(); c.next()) {
        const qint64 id = c.id();
        SCOPED_TRACE(id);
        for (int w = 0; w < sw::kWorkers; ++w) {
            // A row the worker never reported is created in the map with 0 by this access, and the
            // check for more than 0 then fails.
            EXPECT_EQ(c.value(sw::ownField(w)).toInt(), own[id][w]) << "worker " << w;
            EXPECT_GT(own[id][w], 0) << "worker " << w;  // every worker got its saves through
            saves += own[id][w];
        }
        // Saves refused as conflicts are not part of this sum, so a refused save that still
        // changed the field would show up here.
        EXPECT_EQ(c.value(sw::kShared).toInt(), shared[id]);
        EXPECT_EQ(c.value(sw::kAdded).toInt(), added[id]);
        sharedSaves += shared[id];
        additions += added[id];
        // The insert above names only the key, so these two checks look for the change stamp left
        // by the saves.
        EXPECT_FALSE(c.value(QStringLiteral("wst_dlaen2")).isEmpty());
        EXPECT_GE(c.value(QStringLiteral("wst_nuser")).toInt(), 1);
    }
    // Printed for information only. How many conflicts occur depends on timing, so no number is
    // required.
    std::printf("%s: %d saves of own fields, %d of the shared field (%d refused as conflicts), %d additions\n",
                test::engineName(GetParam()).c_str(), saves, sharedSaves, sharedConflicts, additions);
}

INSTANTIATE_TEST_SUITE_P(Engines, SaveConcurrencyTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
