// What a user reads beside a count: the noun in the number the count asks for.
#include "frame/text/Anzahl.h"

#include <gtest/gtest.h>

using namespace mivo::frame;

namespace {

TEST(Anzahl, OneEntryIsSingular) {
    const struct {
        qint64 n;
        const char* text;
    } cases[] = {{0, "0 Einträge"}, {1, "1 Eintrag"}, {2, "2 Einträge"}, {21, "21 Einträge"}, {-1, "-1 Eintrag"}};
    for (const auto& c : cases)
        EXPECT_EQ(eintraege(c.n), QString::fromUtf8(c.text)) << c.n;
    EXPECT_EQ(anzahlText(1, QStringLiteral("Revision"), QStringLiteral("Revisionen")), QStringLiteral("1 Revision"));
    EXPECT_EQ(anzahlText(3, QStringLiteral("Revision"), QStringLiteral("Revisionen")), QStringLiteral("3 Revisionen"));
}

}  // namespace
