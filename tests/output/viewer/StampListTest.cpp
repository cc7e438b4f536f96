/*
 * Checks, once for each engine that engines() returns, which stamps a user is offered. The table
 * is created from the schema's own description in a scratch database, filled with rows of several
 * owners, and then queried for three users.
 */
#include "output/viewer/StampList.h"
#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

class StampListTest : public ::testing::TestWithParam<db::Engine> {};

// The menu lists the stamps of everybody (owner 0) and of the user, in table order, never
// another user's and never deleted ones.
TEST_P(StampListTest, ListsStampsOfEverybodyAndOfTheUserOnly) {
    // Declared before the connection, so that the connection is destroyed first and the scratch
    // database after it.
    ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db::createTableFromMeta(*db, *schema::Registry::instance().table(QStringLiteral("stempel")));
    const struct {
        int owner;
        const char* name;
        bool deleted;
    } rows[] = {
        {7, "Geprüft", false}, {0, "Eingang", false}, {8, "Fremd", false}, {0, "Alt", true}, {7, "Bezahlt", false}};
    for (const auto& r : rows) {
        const qint64 id = db->nextId(QStringLiteral("stempel"), QStringLiteral("ste_nid"));
        db->exec(QStringLiteral("INSERT INTO stempel (ste_nid, ste_nuser2, ste_ckbez, ste_cdatei, row_deleted) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {id, r.owner, QString::fromUtf8(r.name),
                  QStringLiteral("/stempel/%1.bmp").arg(QString::fromUtf8(r.name)), r.deleted});
    }
    // User 7 gets "Geprüft" before "Eingang", so own and common stamps are mixed in table order,
    // neither grouped nor sorted by name. User 9 owns none and still gets the common one; "Alt" is
    // common but deleted.
    const struct {
        int user;
        QStringList names;
    } cases[] = {{7, {"Geprüft", "Eingang", "Bezahlt"}}, {8, {"Eingang", "Fremd"}}, {9, {"Eingang"}}};
    for (const auto& c : cases) {
        QStringList names;
        for (const output::Stamp& s : output::stampsFor(*db, c.user)) {
            names << s.name;
            EXPECT_EQ(s.file, QStringLiteral("/stempel/%1.bmp").arg(s.name));
        }
        EXPECT_EQ(names, c.names) << c.user;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StampListTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
