/*
 * Checks which logo file firmLogoFile picks for a given set of folders, user and tenant. Without
 * localCopy it returns a path in the data or program folder, or an empty string. With localCopy it
 * returns a copy under the temporary folder, which is taken again when its modification time
 * differs from the source. Each test builds its own Place on a fresh temporary directory and
 * changes files between calls, so the order of the steps within a test matters.
 */
#include "navigator/services/FirmLogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::navigator;

namespace {

// Creates missing parent folders and overwrites what is there. A failed ASSERT leaves just this
// helper; the calling test carries on.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing with the expected content fails as
// well when it is missing.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The directory tree is deleted with the object. The data and program folders are created here,
// but not the temporary one, so a local copy has to work without it.
struct Place {
    QTemporaryDir root;
    FirmLogoPlace place;
    Place() {
        place.datapath = root.filePath(QStringLiteral("daten.nord"));
        place.defpath = root.filePath(QStringLiteral("programm"));
        place.tempdir = root.filePath(QStringLiteral("temp"));
        place.userId = 3;
        place.tenant = QStringLiteral("nord");
        QDir().mkpath(place.datapath);
        QDir().mkpath(place.defpath);
    }
    QString data() const { return QDir(place.datapath).filePath(QStringLiteral("logo.gif")); }
    QString program() const { return QDir(place.defpath).filePath(QStringLiteral("logo.gif")); }
    // The folder name carries user and tenant: user 3 of "nord" gets yqb_3_nord.
    QString copy() const { return QDir(place.tempdir).filePath(QStringLiteral("yqb_3_nord/logo.gif")); }
};

}  // namespace

TEST(FirmLogo, DataFolderThenProgramFolderElseHidden) {
    Place p;
    EXPECT_TRUE(firmLogoFile(p.place).isEmpty());
    write(p.program(), "P");
    EXPECT_EQ(firmLogoFile(p.place), p.program());
    write(p.data(), "D");
    EXPECT_EQ(firmLogoFile(p.place), p.data());
}

TEST(FirmLogo, LocalCopyIsRefreshedOnlyWhenTheFileDateDiffers) {
    Place p;
    p.place.localCopy = true;
    EXPECT_TRUE(firmLogoFile(p.place).isEmpty());  // nothing to copy, no copy yet
    write(p.data(), "first");
    ASSERT_EQ(firmLogoFile(p.place), p.copy());
    EXPECT_EQ(read(p.copy()), "first");

    // Same date: the copy is not taken again (a marker written into it stays).
    write(p.copy(), "marker");
    QFile copy(p.copy());
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    // Writing the marker gave the copy a new modification time, so it is set back to that of the
    // source. Otherwise the dates would differ and the marker would be overwritten.
    ASSERT_TRUE(copy.setFileTime(QFileInfo(p.data()).lastModified(), QFileDevice::FileModificationTime));
    copy.close();
    EXPECT_EQ(firmLogoFile(p.place), p.copy());
    EXPECT_EQ(read(p.copy()), "marker");

    // A changed file (new date) replaces the copy.
    write(p.data(), "second");
    QFile data(p.data());
    ASSERT_TRUE(data.open(QIODevice::ReadWrite));
    // Two writes can fall so close together that the file time does not change; 60 seconds more
    // make the difference certain.
    ASSERT_TRUE(data.setFileTime(QFileInfo(p.data()).lastModified().addSecs(60), QFileDevice::FileModificationTime));
    data.close();
    EXPECT_EQ(firmLogoFile(p.place), p.copy());
    EXPECT_EQ(read(p.copy()), "second");

    // The copy stays usable while the data folder cannot be seen.
    QFile::remove(p.data());
    EXPECT_EQ(firmLogoFile(p.place), p.copy());
}

TEST(FirmLogo, TenantNameCannotLeaveTheTemporaryFolder) {
    Place p;
    p.place.localCopy = true;
    p.place.tenant = QStringLiteral("../../x");
    write(p.data(), "D");
    const QString file = firmLogoFile(p.place);
    ASSERT_FALSE(file.isEmpty());
    // The slash at the end of the prefix keeps a neighbouring folder whose name merely starts with
    // "temp" from passing.
    EXPECT_TRUE(QFileInfo(file).absoluteFilePath().startsWith(QDir(p.place.tempdir).absolutePath() + QLatin1Char('/')));
}
