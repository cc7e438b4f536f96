// Serial numbers of a purchase position: rows up to the whole quantity.
#include "purchase/positions/Positionsserien.h"
#include "tests/purchase/positions/PositionsTest.h"

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace R = F::serials;

namespace {

// Adds nothing to the base, but gives the suite its own name for the instantiation at the end.
class PositionsserienTest : public test::PositionsTest {};

TEST_P(PositionsserienTest, RowsUpToTheWholeQuantity) {
    // vorhanden lists the numbers stored beforehand, danach those expected afterwards in cursor
    // order. With quantity 3 and number 2 present, the row 2 stays in front and the missing 1 and
    // 3 follow. A quantity of 2.5 is cut to 2 rows, not rounded up.
    const struct {
        const char* menge;
        std::vector<int> vorhanden;
        std::vector<int> danach;
    } faelle[] = {
        {"4", {1}, {1, 2, 3, 4}},
        {"4", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"3", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},  // a smaller quantity keeps every row
        {"2.5", {}, {1, 2}},
        {"0", {}, {}},
        {"3", {2}, {2, 1, 3}},
    };
    for (const auto& fall : faelle) {
        // A fresh position per case keeps the rows of earlier cases out of the count.
        const qint64 pos = position(beleg(0));
        for (int lfd : fall.vorhanden)
            f().insert(R::kTable, {{R::ser_nbdtid, Value(pos)}, {R::ser_nlfd, Value(lfd)}, {R::ser_cser, Value(QStringLiteral("S%1").arg(lfd))}});
        db::DataSession s(db());
        ASSERT_TRUE(purchase::positions::positionsserienOeffnen(s, pos, dec(fall.menge)));
        db::Cursor& c = *s.cursor(n(R::kTable));
        std::vector<int> lfd;
        for (int row = 0; row < c.rowCount(); ++row) {
            c.go(row);
            lfd.push_back(int(c.value(n(R::ser_nlfd)).toInt()));
        }
        EXPECT_EQ(lfd, fall.danach) << fall.menge;
        // The cursor is checked first, then the table after the commit, so the added rows must
        // also be storable.
        ASSERT_TRUE(s.commitAll());
        EXPECT_EQ(f().count(R::kTable, QStringLiteral("ser_nbdtid = ?"), {pos}), int(fall.danach.size()));
    }
}

TEST_P(PositionsserienTest, UnknownPositionOpensNothing) {
    frame::ScriptedMessageService messages;
    messages.answerMessage(frame::ResultOk);
    db::DataSession s(db());
    // No position has this id. The call has to report it, return false and leave no half-made row
    // pending.
    EXPECT_FALSE(purchase::positions::positionsserienOeffnen(s, 4711, dec("3")));
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("interner Fehler")});
    EXPECT_FALSE(s.hasPendingChanges());
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionsserienTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
