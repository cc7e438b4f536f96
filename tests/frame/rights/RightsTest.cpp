/*
 * Checks how stored rows decide whether a user has a right, on each database engine. Rows are
 * written to the table, the cached sets are invalidated, and the check is then called with a key
 * or a type code. The logged-in user, the \"Nicht Jeder\" switch and the edition come from the
 * application context, which the fixture sets up. Because the sets are cached, a test that changes
 * rows must invalidate them before it can see the effect.
 */
#include "frame/core/AppContext.h"
#include "frame/rights/Rights.h"
#include "tests/frame/login/TestTenant.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TestTenant;

namespace {

constexpr int kUser = 5;
constexpr int kGroupA = 101, kGroupB = 102, kForeignGroup = 103;  // the user is in A and B

// One stored row. Group -1 addresses everybody, another group number that group, and a user number
// with group 0 a single user. A right above 0 denies that right; 0 grants back.
struct RightRow {
    int user;
    int group;
    int right;
    const char* key = "K";
};

struct Case {
    const char* name;
    std::vector<RightRow> rows;
    // Sets \"Nicht Jeder\": once rows exist that count for the user, a missing grant means denial
    // instead of permission.
    bool notEverybody;
    int user;
    int right;
    bool expected;
    const char* key = "K";
};

class RightsTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant = &TestTenant::forEngine(GetParam());
        ctx().tenant.database = &tenant->db();
        ctx().user.nuserlogin = kUser;
        // The sets are cached outside the fixture, so those of an earlier test must not carry
        // over.
        invalidateRights();
        db::Database& db = tenant->db();
        for (int group : {kGroupA, kGroupB, kForeignGroup})
            db.exec(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ntyp) VALUES (?, 8)"), {group});
        int id = 1;
        for (int group : {kGroupA, kGroupB})
            db.exec(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nstatus, akt_nzuord) VALUES (?, ?, 8, ?)"),
                    {id++, group, kUser});
        // A membership of another entry type is no group membership.
        db.exec(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nstatus, akt_nzuord) VALUES (?, ?, 3, ?)"),
                {id++, kForeignGroup, kUser});
    }
    // The menu entries are global too and would otherwise reach the next test.
    void TearDown() override { setMenuRegistryEntries({}); }
    AppContext& ctx() { return scope.context(); }
    void addRows(const std::vector<RightRow>& rows) {
        for (const RightRow& r : rows)
            tenant->db().exec(QStringLiteral("INSERT INTO berechtigungen (ber_nid, ber_cobjkey, ber_nuser, ber_nuserg, ber_nrecht) "
                                             "VALUES (?, ?, ?, ?, ?)"),
                              {++rowId, QString::fromLatin1(r.key), r.user, r.group, r.right});
    }
    ScopedAppContext scope;
    TestTenant* tenant = nullptr;
    // Keeps counting through the whole test, so rows added in several calls never share a key.
    int rowId = 0;
};

TEST_P(RightsTest, LevelsGrantBackAndSpecialUsers) {
    // The levels apply in the order everybody, groups, user, and a later one overrides an earlier.
    // Everybody denied 2, group A granted back and the user denied 2 again ends in a denial.
    // Within a level a denial wins. Rows of foreign groups or other keys still make the table
    // count as filled; rows of another user don't.
    const Case cases[] = {
        {"empty table allows", {}, false, kUser, 2, true},
        {"empty table allows even Nicht Jeder", {}, true, kUser, 2, true},
        {"denial for everybody", {{0, -1, 2}}, false, kUser, 2, false},
        {"denial of another right", {{0, -1, 3}}, false, kUser, 2, true},
        {"everybody denial, own group grants back", {{0, -1, 2}, {0, kGroupA, 0}}, false, kUser, 2, true},
        {"group grant-back, user denial again", {{0, -1, 2}, {0, kGroupA, 0}, {kUser, 0, 2}}, false, kUser, 2, false},
        {"grant-back in one group, denial in the other", {{0, kGroupA, 0}, {0, kGroupB, 2}}, false, kUser, 2, false},
        {"foreign group rows do not apply", {{0, kForeignGroup, 2}}, false, kUser, 2, true},
        {"user grant-back beats group denial", {{0, kGroupA, 2}, {kUser, 0, 0}}, false, kUser, 2, true},
        {"within a level the denial beats the grant-back", {{kUser, 0, 0}, {kUser, 0, 2}}, false, kUser, 2, false},
        {"Nicht Jeder without a grant is denied", {{0, kForeignGroup, 7}}, true, kUser, 2, false},
        {"Nicht Jeder ignores everybody's grant-back", {{0, -1, 0}}, true, kUser, 2, false},
        {"Nicht Jeder with a group grant-back", {{0, kGroupB, 0}}, true, kUser, 2, true},
        {"rows of other keys only still count as rights", {{0, -1, 2, "X"}}, true, kUser, 2, false},
        {"other user's rows leave the table empty for us", {{77, 0, 2}}, true, kUser, 2, true},
        {"user 1 passes a denial", {{1, 0, 2}, {0, -1, 2}}, false, 1, 2, true},
        {"unknown key passes", {{0, -1, 2}}, false, kUser, 2, true, "UNBEKANNT"},
        {"empty key passes", {{0, -1, 2}}, true, kUser, 2, true, ""},
        {"key compared case-sensitively", {{0, -1, 2, "ADR"}}, false, kUser, 2, true, "adr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tenant->db().exec(QStringLiteral("DELETE FROM berechtigungen"));
        invalidateRights();
        addRows(c.rows);
        ctx().user.lnotjeder = c.notEverybody;
        // User 0 means the one logged in; another number is passed on as it is.
        EXPECT_EQ(berechtigung(QString::fromLatin1(c.key), c.right, c.user == kUser ? 0 : c.user), c.expected);
    }
}

TEST_P(RightsTest, EditionHidesRegistryEntriesForEveryoneButRightEightOnly) {
    setMenuRegistryEntries({{QStringLiteral("LAGER"), QStringLiteral("1011"), 12}, {QStringLiteral("ADR"), QStringLiteral("1111"), 3}});
    ctx().run.nsystem = 1;
    // In edition 1 the LAGER entry is hidden by refusing right 8, even for user 1, who otherwise
    // passes denials. Other rights on the same key are unaffected.
    EXPECT_FALSE(berechtigung(QStringLiteral("LAGER"), 8));
    EXPECT_FALSE(berechtigung(QStringLiteral("LAGER"), 8, 1));  // user 1 too
    EXPECT_TRUE(berechtigung(QStringLiteral("LAGER"), 2));
    EXPECT_TRUE(berechtigung(QStringLiteral("ADR"), 8));
    ctx().run.nsystem = 2;
    EXPECT_TRUE(berechtigung(QStringLiteral("LAGER"), 8));
    // A type code maps to its registry key by nstatus, not to whatever row comes first.
    addRows({{0, -1, 1, "ADR"}});
    // The checks above have already loaded this user's set, so the new denial would go unseen
    // without this call.
    invalidateRights();
    // Code 3 leads to ADR, where right 1 is denied to everybody; code 12 leads to LAGER, which has
    // no such row.
    EXPECT_FALSE(berechtigung(3, 1));
    EXPECT_TRUE(berechtigung(12, 1));
}

TEST_P(RightsTest, WorkingSetsAreKeptPerUserUntilInvalidated) {
    constexpr int kOther = 6;
    addRows({{kOther, 0, 2}});
    // This call loads the user's set while the table holds nothing for them, which is what the
    // check after the next insert relies on.
    EXPECT_TRUE(berechtigung(QStringLiteral("K"), 2));
    EXPECT_FALSE(berechtigung(QStringLiteral("K"), 2, kOther));  // not the logged-in user's set
    addRows({{kUser, 0, 2}});
    EXPECT_TRUE(berechtigung(QStringLiteral("K"), 2));  // the set read before stays
    invalidateRights();
    EXPECT_FALSE(berechtigung(QStringLiteral("K"), 2));
}

INSTANTIATE_TEST_SUITE_P(Engines, RightsTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
