/*
 * Writes TIFF files through report::writeTiffPages and report::writeTiffFile and checks them from
 * two sides: readTiffPages gives the pixels, directories() the raw tags that the pixels cannot
 * show. Each test creates its files in its own temporary directory, so a listing of that directory
 * reveals leftovers. The failure tests read the target before and after the attempt and require
 * the same pages.
 */
#include "platform/report/TiffPages.h"
#include "tests/platform/report/TiffTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace mivo::test {
namespace {

struct DirectoryInfo {
    uint16_t bits = 0, samples = 0, compression = 0;
    float xres = 0, yres = 0;
};

// One entry per page. The Defaulted calls supply the TIFF default when a tag is absent, while a
// missing resolution leaves 0. A file that cannot be opened gives an empty vector, which the size
// check of the caller turns into a failure.
std::vector<DirectoryInfo> directories(const QString& fileName) {
    std::vector<DirectoryInfo> result;
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "r");
    if (!tif)
        return result;
    // TIFFOpen has already loaded the first directory, so the body runs before moving on.
    do {
        DirectoryInfo d;
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &d.bits);
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &d.samples);
        TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &d.compression);
        TIFFGetField(tif, TIFFTAG_XRESOLUTION, &d.xres);
        TIFFGetField(tif, TIFFTAG_YRESOLUTION, &d.yres);
        result.push_back(d);
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return result;
}

class TiffPagesTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    static std::vector<QImage> readBack(const QString& fileName) { return readTiffPages(fileName); }

    // GoogleTest builds a new fixture object for each test, so no test sees the files of another,
    // and the directory is removed with the object.
    QTemporaryDir dir;
};

// Every kind of page reads back pixel for pixel, in the smallest lossless form, with its
// resolution; a fax page stays a 1-bit G4 page.
TEST_F(TiffPagesTest, PagesReadBackUnchangedInTheirOwnForm) {
    const QString source = path(QStringLiteral("quelle.tif"));
    ASSERT_TRUE(writeTestTiff(
        source,
        {{TestPage::Bilevel, {1728, 120}, 204, 196}, {TestPage::Grey, {90, 70}, 300, 300}, {TestPage::Rgb, {64, 48}}}));
    std::vector<QImage> pages = readBack(source);
    ASSERT_EQ(pages.size(), 3u);
    QImage translucent(20, 10, QImage::Format_ARGB32_Premultiplied);
    // fill() stores the raw pixel, so 40 and 80 are already premultiplied values and must not
    // exceed the alpha of 128.
    translucent.fill(qRgba(0, 40, 80, 128));
    pages.push_back(translucent.convertToFormat(QImage::Format_ARGB32));

    const QString target = path(QStringLiteral("ziel.tif"));
    QString error;
    ASSERT_TRUE(report::writeTiffPages(target, pages, &error)) << error.toStdString();
    const std::vector<QImage> back = readBack(target);
    ASSERT_EQ(back.size(), pages.size());
    // Image equality covers size, format and pixels but not the resolution, which is why the tags
    // are checked separately below.
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(back[i], pages[i].convertToFormat(QImage::Format_ARGB32)) << "Seite " << i + 1;

    const std::vector<DirectoryInfo> dirs = directories(target);
    ASSERT_EQ(dirs.size(), 4u);
    // The pages were handed over as 32-bit images, so the writer has to find the smaller form from
    // the pixels: black and white gives 1 bit, grey one sample, opaque colour three, and
    // transparency a fourth. A resolution of 0 marks pages for which it is not checked.
    const struct {
        uint16_t bits, samples, compression;
        float xres, yres;
    } expected[] = {{1, 1, COMPRESSION_CCITTFAX4, 204, 196},
                    {8, 1, COMPRESSION_LZW, 300, 300},
                    {8, 3, COMPRESSION_LZW, 0, 0},
                    {8, 4, COMPRESSION_LZW, 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dirs[i].bits, expected[i].bits) << i;
        EXPECT_EQ(dirs[i].samples, expected[i].samples) << i;
        EXPECT_EQ(dirs[i].compression, expected[i].compression) << i;
        if (expected[i].xres > 0) {
            // QImage keeps whole dots per metre, so 204 dpi becomes 8031 and comes back as
            // 203.987. The tolerance of 0.05 covers that rounding.
            EXPECT_NEAR(dirs[i].xres, expected[i].xres, 0.05) << i;
            EXPECT_NEAR(dirs[i].yres, expected[i].yres, 0.05) << i;
        }
    }
}

// A write that cannot be finished leaves the old file as it was and leaves nothing behind.
TEST_F(TiffPagesTest, AFailedWriteKeepsTheOldFile) {
    const QString target = path(QStringLiteral("alt.tif"));
    ASSERT_TRUE(writeTestTiff(target, {{TestPage::Grey, {30, 30}}}));
    const std::vector<QImage> before = readBack(target);
    QString error;
    // The null image stands behind a valid page, so the set as a whole must be refused even though
    // its first page could be written.
    EXPECT_FALSE(report::writeTiffPages(target, {QImage(10, 10, QImage::Format_ARGB32), QImage()}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("konnte nicht geschrieben werden"))) << error.toStdString();
    EXPECT_EQ(readBack(target), before);
    // Hidden files are listed too, so a temporary file left beside the target would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.tif")});

    // The folder "fehlt" does not exist. The empty page list after it must be refused as well,
    // without emptying the existing file.
    EXPECT_FALSE(report::writeTiffPages(path(QStringLiteral("fehlt/neu.tif")), before, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nicht beschreibbar"))) << error.toStdString();
    EXPECT_FALSE(report::writeTiffPages(target, {}, &error));
    EXPECT_EQ(readBack(target), before);
}

// Appending keeps the pages already written: a failed append leaves the set as it was, a
// complete one adds its pages behind them.
TEST_F(TiffPagesTest, AnAppendReplacesTheSetOnlyWhenComplete) {
    const QString target = path(QStringLiteral("satz.tif"));
    ASSERT_TRUE(writeTestTiff(target, {{TestPage::Grey, {30, 30}}, {TestPage::Rgb, {20, 20}}}));
    const std::vector<QImage> before = readBack(target);
    QImage white(12, 12, QImage::Format_ARGB32);
    white.fill(Qt::white);
    report::TiffPageStream more;
    more.count = 2;
    more.append = true;
    // Pages are supplied by index. Index 0 delivers a usable image and index 1 a null one, so the
    // append breaks off partway.
    more.page = [&](int i) { return report::TiffPage{i == 0 ? white : QImage(), {}}; };
    QString error;
    EXPECT_EQ(report::writeTiffFile(target, more, error), report::TiffOutcome::WriteFailed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBack(target), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("satz.tif")});

    // The stream keeps count 2 and append from the failed attempt; only the page source changes.
    // Two old pages plus two new ones make four.
    more.page = [&](int) { return report::TiffPage{white, {}}; };
    ASSERT_EQ(report::writeTiffFile(target, more, error), report::TiffOutcome::Written) << error.toStdString();
    const std::vector<QImage> after = readBack(target);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(std::vector<QImage>(after.begin(), after.begin() + 2), before);
    EXPECT_EQ(after[3], white);
}

}  // namespace
}  // namespace mivo::test
