// Connections that set up the engine's own tables on first use at the same moment: the key
// counter and the change counter are created once, and no connection fails on the other's create.
#include "platform/db/ChangeCounter.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "tests/platform/db/DbFixtures.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

using namespace mivo;

namespace {

class SharedCreateTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(SharedCreateTest, ConnectionsCreatingTheCounterTablesAtOnceAllSucceed) {
    constexpr int kRounds = 4;
    constexpr int kConnections = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        test::ScratchDatabase scratch(GetParam());
        {
            auto db = scratch.connect();
            test::FixtureCatalog catalog;
            catalog.createAll(*db);
        }
        std::latch start(kConnections);
        std::mutex guard;
        std::vector<std::string> failures;
        std::vector<qint64> keys;
        std::vector<std::thread> threads;
        for (int i = 0; i < kConnections; ++i)
            threads.emplace_back([&] {
                // Each connection lives in its own thread, as a workstation's would.
                std::unique_ptr<db::Database> db;
                try {
                    db = scratch.connect();
                } catch (...) {
                }
                start.arrive_and_wait();
                try {
                    if (!db)
                        throw std::runtime_error("no connection");
                    const qint64 key = db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid"));
                    db::ChangeCounter::watch(*db, QStringLiteral("adresse"), QStringLiteral("adr_nid"), QString());
                    const std::lock_guard lock(guard);
                    keys.push_back(key);
                } catch (const db::DbError& e) {
                    const std::lock_guard lock(guard);
                    failures.push_back((e.message() + u' ' + e.nativeCode() + u' ' + e.statement()).toStdString());
                } catch (const std::exception& e) {
                    const std::lock_guard lock(guard);
                    failures.push_back(e.what());
                }
            });
        for (std::thread& t : threads)
            t.join();
        EXPECT_TRUE(failures.empty()) << failures.front();
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
        EXPECT_EQ(keys.size(), std::size_t(kConnections));

        // The trigger exists once and notes a write once.
        auto db = scratch.connect();
        const qint64 since = db::ChangeCounter::bound(*db);
        db->exec(QStringLiteral("INSERT INTO \"adresse\" (\"adr_nid\") VALUES (?)"), {keys.empty() ? 1 : keys.back() + 1});
        EXPECT_EQ(db::ChangeCounter::changedSince(*db, QStringLiteral("adresse"), since, 10, -1).size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SharedCreateTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
