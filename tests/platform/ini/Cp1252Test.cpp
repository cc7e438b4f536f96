// Outside text without a stated encoding: UTF-8 where the bytes are valid UTF-8, else cp1252;
// the reused target takes the length of each new line.
#include "platform/ini/Cp1252.h"

#include <gtest/gtest.h>

namespace mivo::ini {
namespace {

TEST(Cp1252, Utf8WhereValidElseTheWindowsCodePage) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } faelle[] = {
        {"ASCII", "Konto 1200;Bank", QStringLiteral("Konto 1200;Bank")},
        {"empty", "", QString()},
        {"UTF-8 umlauts", "K\xC3\xB6ln \xE2\x82\xAC", QStringLiteral("Köln €")},
        {"UTF-8 of four bytes", "a\xF0\x9F\x98\x80", QStringLiteral("a") + QString::fromUcs4(U"\U0001F600", 1)},
        {"cp1252 umlauts", "K\xF6ln \x80", QStringLiteral("Köln €")},
        {"cp1252 that starts like UTF-8", "\xC3\xB6\xF6", QStringLiteral("Ã¶ö")},
        {"a UTF-8 sequence cut off at the end", "ab\xC3", QStringLiteral("abÃ")},
        {"an overlong form is no UTF-8", "\xC0\xAF", QStringLiteral("À¯")},
    };
    QString ziel = QStringLiteral("a longer line before, whose memory is used again");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(decodeUtf8OrCp1252(f.bytes), f.text);
        decodeUtf8OrCp1252(f.bytes, ziel);
        EXPECT_EQ(ziel, f.text);
    }
}

}  // namespace
}  // namespace mivo::ini
