/*
 * Runs the recalculation of marked orders on a database, once per test engine. A test registers a
 * lambda as the costing routine, passes `nachkalk` a list of ids and compares the calls, status
 * values and messages. The registration is made through a free function and not held by the
 * fixture, so TearDown takes it back before the next test.
 */
#include "DeleteTenant.h"

#include "platform/db/DataSession.h"
#include "navigator/entries/Nachkalk.h"

using namespace mivo;
using mivo::test::DeleteTenant;

namespace {

class Nachkalk : public DeleteTenant {
protected:
    void TearDown() override {
        // An empty function clears the registration. The lambda of the first test captures its
        // locals by reference and must not be callable once that test has returned.
        navigator::registerPostCosting({});
        DeleteTenant::TearDown();
    }
};

TEST_P(Nachkalk, EveryMarkedOrderIsCalculatedInListOrder) {
    const qint64 a = insert("auftrag", {{"auf_nstatus", 11}});
    const qint64 b = insert("auftrag", {{"auf_nstatus", 11}});
    const qint64 gone = insert("auftrag", {{"auf_nstatus", 11}});
    db->exec(QStringLiteral("UPDATE auftrag SET row_deleted = %1 WHERE auf_nid = ?").arg(db->trueLiteral()), {gone});
    std::vector<qint64> calls;
    navigator::registerPostCosting([&](db::DataSession& s, qint64 order) {
        calls.push_back(order);
        // Order a goes 11, 12, 13 over its two calls. Order b is raised to 12 as well, but the
        // text returned for it refuses, and the 11 expected below shows that this write is undone.
        s.incrementWhere(QStringLiteral("auftrag"), {{QStringLiteral("auf_nstatus"), 1}}, QStringLiteral("auf_nid = ?"), {order});
        return order == b ? QStringLiteral("Keine Kalkulation") : QString();
    });
    QStringList waits;
    // Marked twice (one row per position): calculated twice; a refusal writes nothing of its order.
    EXPECT_TRUE(navigator::nachkalk(*db, {a, gone, b, a}, kUser, [&](const QString& t) { waits << t; }));
    EXPECT_EQ(calls, (std::vector<qint64>{a, b, a}));
    EXPECT_EQ(stock->value("auftrag", a, "auf_nstatus").toInt(), 13);
    EXPECT_EQ(stock->value("auftrag", b, "auf_nstatus").toInt(), 11);
    // The counter covers the whole list: gone counts as 2 of 4 although the routine is not called
    // for it.
    EXPECT_EQ(waits.first(), QStringLiteral("Nachkalkulation 1 von 4 wird berechnet..."));
    EXPECT_EQ(waits.last(), QStringLiteral("Nachkalkulation 4 von 4 wird berechnet..."));
    EXPECT_TRUE(frame::appContext().refresh.labfrageneu);
}

TEST_P(Nachkalk, NothingMarkedOrNoRoutineChangesNothing) {
    const qint64 a = insert("auftrag", {{"auf_nstatus", 11}});
    EXPECT_FALSE(navigator::nachkalk(*db, {}, kUser));
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Bitte wählen Sie die Einträge aus, bei denen die Nachkalkulation neu berechnet werden soll!"));
    // Depends on no routine being registered, which the reset in TearDown ensures.
    EXPECT_FALSE(navigator::nachkalk(*db, {a}, kUser));
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Die Funktion „nachkalk“ ist nicht verfügbar."));
}

INSTANTIATE_TEST_SUITE_P(Engines, Nachkalk, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
