#pragma once

#include "tests/platform/db/DbFixtures.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <memory>

namespace mivo::test {

// A fresh database of the test's engine holding the fixture tables, with their catalog set.
class FixtureDbTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        catalog.createAll(*db);
        db->setCatalog(&catalog);
    }

    FixtureCatalog catalog;
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
};

}  // namespace mivo::test
