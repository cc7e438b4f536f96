#include "platform/db/SqlText.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace mivo;

namespace {
constexpr const char kTable[] = "prioritäten";
constexpr const char kField[] = "pri_nid";
}  // namespace

TEST(SqlTextTest, NamesAreQuotedInPlaceAndCountsMustMatch) {
    EXPECT_EQ(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", kField, kTable, kField),
              QStringLiteral("SELECT \"pri_nid\" FROM \"prioritäten\" WHERE \"pri_nid\" = ?"));
    EXPECT_EQ(db::sqlText(u"SELECT 1 FROM x WHERE a = '{'"), QStringLiteral("SELECT 1 FROM x WHERE a = '{'"));
    EXPECT_THROW(db::sqlText(u"SELECT {} FROM {}", kField), std::logic_error);
    EXPECT_THROW(db::sqlText(u"SELECT {}", kField, kTable), std::logic_error);
}
