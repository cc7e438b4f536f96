#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using mivo::ini::IniEncoding;
using mivo::ini::IniFile;

namespace {

// "[Maße]\r\nGröße=Ä 12\r\n" as Windows writes it in code page 1252.
QByteArray windowsBytes() {
    return QByteArray("; von Windows\r\n[Ma\xDF" "e]\r\nGr\xF6\xDF" "e=\xC4 12\r\n"
                      "Pfad = \"C:\\Programme\\mivo\" \r\n\r\n[Systemeinstellungen]\r\nx=1\r\n");
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    IniEncoding encoding;
};

class IniDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(IniDecoding, ReadsUmlautKeysWithoutCaseAndKeepsEncodingOnWrite) {
    const DecodeCase& c = GetParam();
    const IniFile file = IniFile::fromBytes(c.bytes);
    EXPECT_EQ(file.encoding(), c.encoding);
    EXPECT_EQ(file.value(QStringLiteral("MASSE"), QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(file.value(QStringLiteral("maße"), QStringLiteral("gRÖße")), QStringLiteral("Ä 12"));
    EXPECT_EQ(file.value(QStringLiteral("Maße"), QStringLiteral("PFAD")),
              QStringLiteral("C:\\Programme\\mivo"));
    // Unchanged, the file is written back byte for byte.
    EXPECT_EQ(file.toBytes(), c.bytes);
}

QByteArray utf8Bytes() {
    return QStringLiteral("; von Windows\r\n[Maße]\r\nGröße=Ä 12\r\nPfad = \"C:\\Programme\\mivo\" "
                          "\r\n\r\n[Systemeinstellungen]\r\nx=1\r\n")
        .toUtf8();
}

QByteArray utf16Bytes() {
    const QString text = QString::fromUtf8(utf8Bytes());
    QByteArray bytes("\xFF\xFE");
    for (const QChar ch : text) {
        bytes.append(static_cast<char>(ch.unicode() & 0xFF));
        bytes.append(static_cast<char>(ch.unicode() >> 8));
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, IniDecoding,
    ::testing::Values(DecodeCase{"cp1252", windowsBytes(), IniEncoding::Cp1252},
                      DecodeCase{"utf8", utf8Bytes(), IniEncoding::Utf8},
                      DecodeCase{"utf8bom", QByteArray("\xEF\xBB\xBF") + utf8Bytes(),
                                 IniEncoding::Utf8Bom},
                      DecodeCase{"utf16", utf16Bytes(), IniEncoding::Utf16LeBom}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, WindowsProfileRules) {
    const QString longValue(150, QLatin1Char('x'));
    const QByteArray bytes = QStringLiteral("[A]\nk=first\nK=second\n[a]\nk=other section\n"
                                            "  spaced key  =  spaced value  \nlong=%1\nempty=\n"
                                            "; k=comment\nno equals sign\n")
                                 .arg(longValue)
                                 .toLatin1();
    const IniFile file = IniFile::fromBytes(bytes);
    EXPECT_EQ(file.value("a", "k"), QStringLiteral("first")) << "first duplicate wins";
    EXPECT_EQ(file.value("A", "spaced key"), std::nullopt) << "belongs to the second [a]";
    EXPECT_EQ(file.value("A", "long"), std::nullopt);
    EXPECT_EQ(file.sections(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(file.keys("a"), QStringList{QStringLiteral("k")});

    const IniFile second = IniFile::fromBytes(QStringLiteral("[b]\n  spaced key  =  spaced value  \n"
                                                             "long=%1\nempty=\n")
                                                  .arg(longValue)
                                                  .toLatin1());
    EXPECT_EQ(second.value("B", "SPACED KEY"), QStringLiteral("spaced value"));
    EXPECT_EQ(second.value("b", "long"), longValue) << "values are never cut";
    EXPECT_EQ(second.value("b", "empty"), QString());
    EXPECT_EQ(second.value("b", "missing"), std::nullopt);
}

TEST(IniFile, WritesKeepLayoutAndEncoding) {
    IniFile file = IniFile::fromBytes(windowsBytes());
    file.setValue(QStringLiteral("MASSE"), QStringLiteral("neu"), QStringLiteral("ö"));
    file.setValue(QStringLiteral("maße"), QStringLiteral("neu"), QStringLiteral("ü"));
    file.setValue(QStringLiteral("GRÖSSE"), QStringLiteral("k"), QStringLiteral("v"));
    file.setValue(QStringLiteral("Systemeinstellungen"), QStringLiteral("X"), QStringLiteral("2"));
    const QByteArray expected("; von Windows\r\n[Ma\xDF" "e]\r\nGr\xF6\xDF" "e=\xC4 12\r\n"
                              "Pfad = \"C:\\Programme\\mivo\" \r\nneu=\xFC\r\n\r\n"
                              "[Systemeinstellungen]\r\nx=2\r\n\r\n[MASSE]\r\nneu=\xF6\r\n"
                              "\r\n[GR\xD6SSE]\r\nk=v\r\n");
    EXPECT_EQ(file.toBytes(), expected);

    // A character the code page lacks switches the file to UTF-8 rather than losing it.
    file.setValue(QStringLiteral("x"), QStringLiteral("name"), QStringLiteral("Łódź"));
    const QByteArray rewritten = file.toBytes();
    EXPECT_TRUE(rewritten.startsWith("\xEF\xBB\xBF"));
    const IniFile reread = IniFile::fromBytes(rewritten);
    EXPECT_EQ(reread.value("X", "NAME"), QStringLiteral("Łódź"));
    EXPECT_EQ(reread.value("Maße", "größe"), QStringLiteral("Ä 12"));

    // A line break in a value cannot create further keys.
    file.setValue(QStringLiteral("x"), QStringLiteral("multi"), QStringLiteral("a\r\nevil=1"));
    const IniFile guarded = IniFile::fromBytes(file.toBytes());
    EXPECT_EQ(guarded.value("x", "evil"), std::nullopt);
    EXPECT_EQ(guarded.value("x", "multi"), QStringLiteral("a evil=1"));
}

// A value is written as given, blanks included; a read answers as the profile functions do
// (blanks around the value ignored, one pair of quotes stripped), at once and after a reload.
struct WrittenValueCase {
    const char* name;
    QString value;
    QByteArray line;  // the key's value as it stands in the file
    QString read;
};

void PrintTo(const WrittenValueCase& c, std::ostream* os) { *os << c.name; }

class IniWrittenValues : public ::testing::TestWithParam<WrittenValueCase> {};

TEST_P(IniWrittenValues, KeepTheirBlanksInTheFile) {
    const WrittenValueCase& c = GetParam();
    IniFile file = IniFile::fromBytes("[Vorkalkulation]\r\n");
    file.setValue(QStringLiteral("Vorkalkulation"), QStringLiteral("Aufschlag1"), c.value);
    const QByteArray bytes = file.toBytes();
    EXPECT_EQ(bytes, QByteArray("[Vorkalkulation]\r\nAufschlag1=") + c.line + "\r\n");
    EXPECT_EQ(file.value("vorkalkulation", "aufschlag1"), c.read) << "before the write";
    EXPECT_EQ(IniFile::fromBytes(bytes).value("Vorkalkulation", "Aufschlag1"), c.read);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IniWrittenValues,
    ::testing::Values(WrittenValueCase{"trailing", QStringLiteral("Fracht  "), "Fracht  ", QStringLiteral("Fracht")},
                      WrittenValueCase{"leading", QStringLiteral("  Fracht"), "  Fracht", QStringLiteral("Fracht")},
                      WrittenValueCase{"wholeNumber", QStringLiteral("         1"), "         1", QStringLiteral("1")},
                      WrittenValueCase{"quoted", QStringLiteral("\" Fracht \""), "\" Fracht \"", QStringLiteral(" Fracht ")},
                      WrittenValueCase{"inner", QStringLiteral("Fracht und  Verpackung"), "Fracht und  Verpackung",
                                       QStringLiteral("Fracht und  Verpackung")},
                      WrittenValueCase{"empty", QString(), "", QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, MissingAndUnreadableFiles) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("fehlt.ini");
    const IniFile absent = IniFile::load(missing);
    EXPECT_TRUE(absent.ok());
    EXPECT_FALSE(absent.existed());
    EXPECT_EQ(absent.value("a", "b"), std::nullopt);
    EXPECT_TRUE(mivo::ini::writeProfileString(missing, "Sektion", "Schlüssel", "Wert"));
    EXPECT_EQ(mivo::ini::readProfileString(missing, "SEKTION", "SCHLÜSSEL"), QStringLiteral("Wert"));

    // A folder where the file should be cannot be read: no value, and nothing is written.
    const QString blocked = dir.filePath("blockiert.ini");
    ASSERT_TRUE(QDir().mkpath(blocked));
    const IniFile unreadable = IniFile::load(blocked);
    EXPECT_FALSE(unreadable.ok());
    EXPECT_FALSE(unreadable.errorText().isEmpty());
    EXPECT_FALSE(mivo::ini::writeProfileString(blocked, "a", "b", "c"));
    EXPECT_TRUE(QFileInfo(blocked).isDir());

    // getini: empty for a missing file or key, whole values otherwise.
    const QString auftrag = dir.filePath("auftrag.ini");
    const QString lang(300, QLatin1Char('y'));
    EXPECT_TRUE(mivo::ini::writeProfileString(auftrag, "Pos1", "Text", lang));
    EXPECT_EQ(mivo::ini::getini("pos1", "text", auftrag), lang);
    EXPECT_EQ(mivo::ini::getini("Pos1", "Menge", auftrag), QString());
    EXPECT_EQ(mivo::ini::getini("Summen", "Netto", dir.filePath("keine.ini")), QString());

    // Writing into a folder that does not exist fails instead of pretending success.
    EXPECT_FALSE(mivo::ini::writeProfileString(dir.filePath("nicht/da.ini"), "a", "b", "c"));
}

}  // namespace
