// The day-plan record's conventions: the week link and undoing a condensation.
#include "production/weekplan/Tagplaene.h"
#include "tests/production/weekplan/WochenplanTenant.h"

namespace mivo::test {
namespace {

using production::weekplan::raffungAufheben;
using production::weekplan::tagplanWoche;

// Checks the undoing of a condensation and the week link of a day plan. Members point to their
// group row through tag_nraff; undoing clears that link and removes the group row, while the
// members stay. The database test runs once per engine, the week test needs no database.
class Tagplaene : public WochenplanTenant {};

TEST_P(Tagplaene, UndoingACondensationFreesEveryMemberAndDropsTheGroupRow) {
    const qint64 adt = pos(auftrag(), "1");
    const qint64 gruppe = insert("tagplan", "tag_nid", {{s("tag_nsoll"), 90}, {s("tag_mbem"), s("1 A-100 Schweißen\n2 A-100 Sägen")}});
    const qint64 a = insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_nraff"), gruppe}, {s("tag_nsoll"), 60}});
    const qint64 b = insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_nraff"), gruppe}, {s("tag_nsoll"), 30}});
    // Carries another group's key: its 999 must survive, which shows that the undo goes by the key
    // it is given.
    const qint64 fremd = insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_nraff"), 999}});
    auto ses = session();
    // The result counts the freed members a and b, not the group row.
    EXPECT_EQ(raffungAufheben(*ses, gruppe), 2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tagplan WHERE tag_nraff = ? AND row_deleted = ?"), {gruppe, false}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tagplan WHERE tag_nid = ? AND row_deleted = ?"), {gruppe, false}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tagplan WHERE tag_nid IN (?, ?, ?) AND row_deleted = ?"), {a, b, fremd, false}), 3);
    EXPECT_EQ(field("tagplan", "tag_nraff", "tag_nid", fremd).toInt(), 999);
    // A position's day plan is never taken for a group row.
    EXPECT_EQ(raffungAufheben(*ses, a), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM tagplan WHERE tag_nid = ? AND row_deleted = ?"), {a, false}), 1);
}

TEST(TagplanWoche, IsoWeekWithItsWeekYear) {
    EXPECT_EQ(tagplanWoche(QDate(2015, 1, 1)), (frame::Kalenderwoche{1, 2015}));   // a Thursday 1 January
    // The Thursday of that week is 31 December 2020, and the Thursday decides the week-year.
    EXPECT_EQ(tagplanWoche(QDate(2021, 1, 3)), (frame::Kalenderwoche{53, 2020}));  // Sunday, 1 January a Friday
}

INSTANTIATE_TEST_SUITE_P(Engines, Tagplaene, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
