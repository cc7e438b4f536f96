#pragma once

#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

#include <memory>

namespace mivo::test {

// One database per engine with the purchasing tables and their neighbours, emptied for each
// test. Rows are written and read with StockFixture.
class PurchaseTenant {
public:
    static PurchaseTenant& forEngine(db::Engine engine);
    db::Database& db() { return *db_; }
    const ScratchDatabase& scratch() const { return scratch_; }

private:
    explicit PurchaseTenant(db::Engine engine);
    ScratchDatabase scratch_;
    std::unique_ptr<db::Database> db_;
};

}  // namespace mivo::test
