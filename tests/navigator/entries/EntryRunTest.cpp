#include "DeleteTenant.h"

using namespace mivo;

namespace {

class EntryRun : public test::DeleteTenant {};

// A stop request between entries ends delete and restore there: the entries done stay done,
// the next one is untouched, and the run says it was stopped.
TEST_P(EntryRun, AStopRequestEndsTheRunBeforeTheNextEntry) {
    std::vector<qint64> ids;
    for (const char* match : {"ALPHA", "BETA", "GAMMA"})
        ids.push_back(insert("adresse", {{QStringLiteral("adr_cmatch"), QString::fromLatin1(match)}}));
    std::vector<std::pair<int, int>> told;
    auto stopAfterFirst = [&told](int done, int total) {
        told.emplace_back(done, total);
        return done < 1;
    };
    navigator::DeleteRequest r = request("adresse", 1, ids);
    r.progress = stopAfterFirst;
    messages.answerMessage(frame::ResultYes);  // "Möchten Sie wirklich 3 Einträge löschen"
    const navigator::DeleteOutcome deleted = erase(r);
    EXPECT_TRUE(deleted.stopped);
    EXPECT_EQ(deleted.deleted, 1);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}}));
    EXPECT_FALSE(live("adresse", ids[0]));
    EXPECT_TRUE(live("adresse", ids[1]));
    EXPECT_TRUE(live("adresse", ids[2]));
    EXPECT_EQ(binRows(), 1);

    // Without a stop the rest goes, then the restore stops after its first entry.
    r.ids = {ids[1], ids[2]};
    r.progress = {};
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(erase(r).deleted, 2);
    navigator::RestoreRequest back;
    back.listType = 1;
    back.table = QStringLiteral("adresse");
    back.keyField = QStringLiteral("adr_nid");
    back.ids = ids;
    back.locks = locks.get();
    told.clear();
    back.progress = stopAfterFirst;
    messages.answerMessage(frame::ResultYes);  // "Möchten Sie wirklich 3 Einträge wiederherstellen"
    const navigator::RestoreOutcome restored = navigator::wiederherstellen(*db, back, kUser);
    EXPECT_TRUE(restored.stopped);
    EXPECT_EQ(restored.restored, 1);
    EXPECT_TRUE(live("adresse", ids[0]));
    EXPECT_FALSE(live("adresse", ids[1]));
    EXPECT_FALSE(live("adresse", ids[2]));
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryRun, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
