#include "platform/db/ConnectionInfo.h"

#include <gtest/gtest.h>

using namespace mivo;

// A damaged configuration (a megabyte in one value) must not swamp the message that names it.
TEST(ConnectionInfoTest, TheDescriptionShortensOverlongNamesAndKeepsTheirStart) {
    const QString huge(1 << 20, QLatin1Char('m'));
    const QString text = db::ConnectionInfo::postgres(QStringLiteral("server"), 5432, huge, QStringLiteral("mivo"), {}).describe();
    EXPECT_LT(text.size(), 200);
    EXPECT_TRUE(text.startsWith(QStringLiteral("PostgreSQL mivo@server:5432/mmm"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QChar(0x2026)));
    EXPECT_EQ(db::ConnectionInfo::postgres(QStringLiteral("server"), 5432, QStringLiteral("mandant1"), QStringLiteral("mivo"), {})
                  .describe(),
              QStringLiteral("PostgreSQL mivo@server:5432/mandant1"));
}
