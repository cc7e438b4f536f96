/*
 * Writes pages with writeTiffPages and examines the file in two ways: readBack compares the
 * pixels, while libtiff is asked directly for the tags, since depth and compression do not show in
 * the pixels. The second test makes writes fail and compares the target with its earlier content.
 */
#include "ViewerFixture.h"

#include "output/viewer/TiffPageWriter.h"

#include <tiffio.h>
#include <QFile>

namespace mivo::test {
namespace {

struct DirectoryInfo {
    uint16_t bits = 0, samples = 0, compression = 0;
    // Stays 0 when the page has no resolution tag, because TIFFGetField leaves the variable
    // untouched then.
    float xres = 0, yres = 0;
};

// Returns an empty list when the file cannot be opened, so check the size before using an index.
std::vector<DirectoryInfo> directories(const QString& fileName) {
    std::vector<DirectoryInfo> result;
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "r");
    if (!tif)
        return result;
    // TIFFOpen has already read the first directory, so it is recorded before moving on to the
    // next.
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

class TiffPageWriterTest : public ViewerTest {};

// Every kind of page reads back pixel for pixel, in the smallest lossless form, with its
// resolution; a fax page stays a 1-bit G4 page.
TEST_F(TiffPageWriterTest, PagesReadBackUnchangedInTheirOwnForm) {
    const QString source = path(QStringLiteral("quelle.tif"));
    ASSERT_TRUE(writeTestTiff(
        source,
        {{TestPage::Bilevel, {1728, 120}, 204, 196}, {TestPage::Grey, {90, 70}, 300, 300}, {TestPage::Rgb, {64, 48}}}));
    std::vector<QImage> pages = readBack(source);
    ASSERT_EQ(pages.size(), 3u);
    QImage translucent(20, 10, QImage::Format_ARGB32_Premultiplied);
    // The colour is given in premultiplied form; at alpha 128 the conversion turns 40 and 80 into
    // about 80 and 159.
    translucent.fill(qRgba(0, 40, 80, 128));
    pages.push_back(translucent.convertToFormat(QImage::Format_ARGB32));

    const QString target = path(QStringLiteral("ziel.tif"));
    QString error;
    ASSERT_TRUE(output::writeTiffPages(target, pages, &error)) << error.toStdString();
    const std::vector<QImage> back = readBack(target);
    ASSERT_EQ(back.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(back[i], pages[i].convertToFormat(QImage::Format_ARGB32)) << "Seite " << i + 1;

    const std::vector<DirectoryInfo> dirs = directories(target);
    ASSERT_EQ(dirs.size(), 4u);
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
        // 0 in the table means that the resolution is not checked, not that it must be 0.
        if (expected[i].xres > 0) {
            // The tolerance is needed because QImage keeps whole dots per metre: 204 dpi would be
            // 8031.5, and 8032 reads back as 204.01.
            EXPECT_NEAR(dirs[i].xres, expected[i].xres, 0.05) << i;
            EXPECT_NEAR(dirs[i].yres, expected[i].yres, 0.05) << i;
        }
    }
}

// A write that cannot be finished leaves the old file as it was and leaves nothing behind.
TEST_F(TiffPageWriterTest, AFailedWriteKeepsTheOldFile) {
    const QString target = path(QStringLiteral("alt.tif"));
    ASSERT_TRUE(writeTestTiff(target, {{TestPage::Grey, {30, 30}}}));
    const std::vector<QImage> before = readBack(target);
    QString error;
    // The first page is valid and only the second is null, so the list as a whole must be refused
    // even though it starts well.
    EXPECT_FALSE(output::writeTiffPages(target, {QImage(10, 10, QImage::Format_ARGB32), QImage()}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("konnte nicht geschrieben werden"))) << error.toStdString();
    EXPECT_EQ(readBack(target), before);
    // Hidden files are listed too, so a leftover working file with a leading point would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.tif")});

    // The pages are good here; only the folder does not exist, which gives a different message.
    EXPECT_FALSE(output::writeTiffPages(path(QStringLiteral("fehlt/neu.tif")), before, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nicht beschreibbar"))) << error.toStdString();
    // An empty list counts as a failure as well and must not empty the existing file.
    EXPECT_FALSE(output::writeTiffPages(target, {}, &error));
    EXPECT_EQ(readBack(target), before);
}

}  // namespace
}  // namespace mivo::test
