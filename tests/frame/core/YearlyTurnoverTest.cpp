// The yearly turnover run on both engines: both routines per live address, each address saved
// through the commit pipeline; without the statistics routines nothing is written.
#include "frame/core/YearlyTurnover.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "tests/support/InjectedHook.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

using namespace mivo;

namespace {

// Built once and kept until the program ends, because SetUp passes its address to setCatalog and
// each engine's fixture uses the same object.
const db::Catalog& catalog() {
    static const db::MemoryCatalog c = [] {
        db::MemoryCatalog m;
        db::TableMeta t;
        t.name = QStringLiteral("adresse");
        t.prefix = QStringLiteral("adr_");
        t.keyField = QStringLiteral("adr_nid");
        db::FieldMeta id{QStringLiteral("adr_nid"), db::FieldType::Integer, 0, 0, {}, {}};
        db::FieldMeta name{QStringLiteral("adr_cname"), db::FieldType::Character, 40, 0, {}, {}};
        db::FieldMeta sum{QStringLiteral("adr_numsatz"), db::FieldType::Numeric, 12, 2, {}, {}};
        t.fields = {id, name, sum};
        m.add(t);
        return m;
    }();
    return c;
}

class Turnover : public ::testing::TestWithParam<db::Engine> {
public:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        tenant = scratch->connect();
        tenant->setCatalog(&catalog());
        db::createTableFromMeta(*tenant, *catalog().table(QStringLiteral("adresse")));
        db::DataSession s(*tenant);
        db::Cursor& c = s.openTable(QStringLiteral("adresse"), {}, db::OpenSpec::none());
        for (const char* name : {"Meyer", "Huber", "Gelöscht"}) {
            c.append();
            c.setValue(QStringLiteral("adr_cname"), QString::fromUtf8(name));
        }
        // Hits the row the cursor stands on, the last one appended, so "Gelöscht" is stored as
        // deleted and two live addresses remain.
        c.markDeleted();
        ASSERT_TRUE(s.commitAll().ok);
    }
    // The routines are set through free functions and capture locals of the test by reference.
    // Cleared here, they can't be called after those locals are gone, and the next engine starts
    // without them.
    void TearDown() override { frame::setYearlyTurnoverRoutines({}, {}); }

    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> tenant;
};

TEST_P(Turnover, RunsBothRoutinesOnEveryLiveAddressAndSavesEach) {
    // Summed over the whole table, deleted row included, so a save of whichever row shows up as a
    // difference.
    const auto versions = [&] { return tenant->scalar(QStringLiteral("SELECT SUM(row_version) FROM adresse")).toInt(); };
    const int untouched = versions();
    // With no routine set the run returns an empty optional, which differs from a run that found
    // no address to save.
    EXPECT_FALSE(frame::runYearlyTurnover(*tenant).has_value());
    EXPECT_EQ(versions(), untouched);  // without the routines nothing is written

    QStringList order;
    frame::setJahresumsatzRoutine([&](db::Cursor& a) {
        order << QStringLiteral("umsatz ") + a.value(QStringLiteral("adr_cname")).toString();
        a.setValue(QStringLiteral("adr_numsatz"), db::Value::numeric(1234.5, 2));
    });
    test::InjectedHook motoren(&frame::setMotorenbestandRoutine, frame::AddressRoutine([&](db::Cursor& a) {
                                   order << QStringLiteral("motoren ") + a.value(QStringLiteral("adr_cname")).toString();
                               }));
    // The result counts addresses, not routine calls: four calls on two live rows give addresses 2
    // and saved 2.
    const auto result = frame::runYearlyTurnover(*tenant);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->addresses, 2);
    EXPECT_EQ(result->saved, 2);
    EXPECT_TRUE(result->failures.isEmpty());
    // Both routines finish on one address before the next address begins. Running one routine over
    // the whole table first would give another order.
    EXPECT_EQ(order, QStringList({"umsatz Meyer", "motoren Meyer", "umsatz Huber", "motoren Huber"}));
    EXPECT_EQ(tenant->scalar(QStringLiteral("SELECT COUNT(*) FROM adresse WHERE adr_numsatz = 1234.5")).toInt(), 2);
    // One save raises row_version by 1, so two live rows add 2.
    EXPECT_EQ(versions(), untouched + 2);  // the deleted address stays as it was
}

INSTANTIATE_TEST_SUITE_P(Engines, Turnover, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
