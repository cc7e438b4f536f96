/*
 * Builds table files byte by byte with dbfBytes(), puts them in a temporary folder and checks what
 * DbfTable::read() makes of them: typed values, deletion marks, lookups beyond the table, a
 * truncated file and files that are no table at all. A readable file comes back as a filled
 * optional, a refusal as an empty one with a text in the error argument. The last test stands
 * apart: it checks how the folder of shipped tables follows an environment variable, and clears
 * the variable again because it belongs to the whole process.
 */
#include "platform/dbf/DbfTable.h"
#include "platform/dbf/ShippedData.h"
#include "tests/platform/dbf/DbfFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using dbf::DbfTable;

// Gives the four raw little-endian bytes an 'I' field holds, not digits: 70000 becomes 70 11 01 00
// in hex. They are exactly as long as the field, so the padding in dbfBytes() leaves them
// unchanged.
QByteArray int32(qint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

class DbfTableTest : public ::testing::Test {
protected:
    // Takes raw bytes so that a test can damage them first. The local QFile closes on return,
    // which flushes the data before a reader opens the path; a second call with the same name
    // replaces the content.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("t.dbf")) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir_;
};

// The lengths add up to 41, so a record takes 42 bytes with its deletion mark, and the header
// takes 32 + 5 * 32 + 1 = 193. The sizes patched and cut below depend on this.
const std::vector<DbfField> kFields = {{"MF_NID", 'N', 10, 0},   {"MF_CFORM", 'C', 20, 0}, {"SCH_NST\xC4RK", 'N', 6, 1},
                                       {"MF_LDU", 'L', 1, 0},    {"MF_NANZ", 'I', 4, 0}};

TEST_F(DbfTableTest, ReadsEveryRecordWithItsTypedValuesAndDeletionMarks) {
    const QString path = write(dbfBytes(kFields, {{false, {"3", "Rohr \x80 M\xFC" "ller  ", "2.5", "T", int32(-7)}},
                                                  {true, {"4", "gelöscht", "1.0", "F", int32(0)}},
                                                  {false, {"12", "", "", "f", int32(70000)}}}));
    QString error;
    const std::optional<DbfTable> t = DbfTable::read(path, &error);
    ASSERT_TRUE(t) << error.toStdString();
    ASSERT_EQ(t->count(), 3);
    EXPECT_EQ(t->columns().size(), 5u);
    EXPECT_FALSE(t->deleted(0));
    EXPECT_TRUE(t->deleted(1));
    // cp1252 in names and texts (0x80 is the euro sign, which Latin-1 does not have).
    EXPECT_EQ(t->value(0, QStringLiteral("mf_cform")).toString(), QStringLiteral("Rohr € Müller"));
    EXPECT_DOUBLE_EQ(t->value(0, QStringLiteral("SCH_NSTÄRK")).toDouble(), 2.5);
    EXPECT_TRUE(t->hasColumn(QStringLiteral("sch_nstärk")));
    EXPECT_EQ(t->value(0, QStringLiteral("mf_nid")).toInt(), 3);
    EXPECT_EQ(t->value(2, QStringLiteral("MF_NID")).toInt(), 12);
    EXPECT_EQ(t->value(0, QStringLiteral("mf_ldu")), QVariant(true));
    EXPECT_EQ(t->value(1, QStringLiteral("mf_ldu")), QVariant(false));
    EXPECT_EQ(t->value(2, QStringLiteral("mf_ldu")), QVariant(false));
    EXPECT_EQ(t->value(0, QStringLiteral("mf_nanz")).toInt(), -7);
    EXPECT_EQ(t->value(2, QStringLiteral("mf_nanz")).toInt(), 70000);
    EXPECT_EQ(t->value(2, QStringLiteral("mf_cform")).toString(), QString());
    // What the table does not hold is no value.
    EXPECT_FALSE(t->value(0, QStringLiteral("mf_cformel")).isValid());
    // Valid rows are 0 to 2 here, so 3 is the first index past the end.
    EXPECT_FALSE(t->value(3, QStringLiteral("mf_nid")).isValid());
    EXPECT_FALSE(t->value(-1, QStringLiteral("mf_nid")).isValid());
    EXPECT_FALSE(t->deleted(3));
}

TEST_F(DbfTableTest, AFileCutShortKeepsItsWholeRecords) {
    QByteArray bytes = dbfBytes(kFields, {{false, {"1", "a", "1", "T", int32(1)}},
                                          {false, {"2", "b", "2", "T", int32(2)}},
                                          {false, {"3", "c", "3", "T", int32(3)}}});
    // The whole file has 193 + 3 * 42 + 1 = 320 bytes. Cutting 21 leaves 106 after the header: two
    // records and 22 bytes of the third. The header still says three, so the count has to follow
    // the data.
    bytes.chop(1 + 20);  // the end mark and part of the last record
    const std::optional<DbfTable> t = DbfTable::read(write(bytes));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->count(), 2);
    EXPECT_EQ(t->value(1, QStringLiteral("mf_cform")).toString(), QStringLiteral("b"));
}

TEST_F(DbfTableTest, WhatIsNoTableIsRefusedWithTheFileNamed) {
    const QByteArray good = dbfBytes(kFields, {{false, {"1", "a", "1", "T", int32(1)}}});
    const auto patched = [&](int at, QByteArray with) { return QByteArray(good).replace(at, with.size(), with); };
    QByteArray noEnd = good;
    // Byte 192, the 0x0D that closes the field list.
    noEnd[32 + 32 * int(kFields.size())] = ' ';
    QByteArray recordTooShort = good;
    // The fields need 42 bytes.
    qToLittleEndian<quint16>(10, recordTooShort.data() + 10);
    QByteArray headerBeyondFile = good;
    // The file has 236 bytes, so this header ends one byte past it.
    qToLittleEndian<quint16>(quint16(good.size() + 1), headerBeyondFile.data() + 8);
    // The text case is padded to 200 bytes so that, unlike the two before it, it is longer than
    // the fixed 32-byte header.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"shorter than the header", good.left(20)},
        {"a text file", QByteArray("mf_nid;mf_cform\n1;Blech\n").leftJustified(200, ' ')},
        {"unknown version", patched(0, QByteArray(1, char(0x99)))},
        {"no end of the field list", noEnd},
        {"fields longer than the record", recordTooShort},
        {"header beyond the file", headerBeyondFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.bytes, QStringLiteral("kaputt.dbf"));
        QString error;
        EXPECT_FALSE(DbfTable::read(path, &error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("keine Tabellendatei"))) << error.toStdString();
    }
    QString error;
    EXPECT_FALSE(DbfTable::read(dir_.filePath(QStringLiteral("fehlt.dbf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("fehlt.dbf")) && error.contains(QStringLiteral("nicht geöffnet")))
        << error.toStdString();
}

TEST(ShippedData, TheFolderBesideTheProgramUnlessTheEnvironmentNamesOne) {
    qunsetenv("MIVO_SHIPPED_DATA_DIR");
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sonstige tabellen"));
    EXPECT_EQ(dbf::shippedDataFolder(), beside);
    EXPECT_EQ(dbf::shippedFile(QStringLiteral("materialform.dbf")), beside + QStringLiteral("/materialform.dbf"));
    // Set after earlier lookups, so a folder remembered from the first call would fail here.
    qputenv("MIVO_SHIPPED_DATA_DIR", "/srv/mivo/tabellen");
    EXPECT_EQ(dbf::shippedFile(QStringLiteral("schneidpreise.dbf")), QStringLiteral("/srv/mivo/tabellen/schneidpreise.dbf"));
    qunsetenv("MIVO_SHIPPED_DATA_DIR");
}

}  // namespace
}  // namespace mivo::test
