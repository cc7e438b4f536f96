#include "tests/sales/positions/editor/PositionTenant.h"

#include "platform/db/DbError.h"

namespace mivo::test {
namespace {

using PositionEditSeam = PositionTenant;

// The editor's object opens nothing by itself; asking for a cursor it has not opened is an error.
TEST_P(PositionEditSeam, CursorNotOpenedIsAnError) {
    sales::PositionEdit edit(*db);
    EXPECT_THROW(edit.position(), db::DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionEditSeam, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
