/*
 * Runs the image view against a real three-page TIFF that is written afresh for each test. The
 * tests load it, then page, zoom, fit and resize, and read the result back through the view's
 * getters. Messages are collected by a scripted service in the fixture, so a test can tell that
 * none was raised or look at the text of the last one. The error cases put one unreadable file
 * after another through the same view.
 */
#include "frame/dialogs/ScriptedMessageService.h"
#include "ui/base/BaseImageExt.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace mivo::test {
namespace {

// Writes a multi-page TIFF: one directory per size, each page filled with one grey level.
void writeTiff(const QString& fileName, const std::vector<QSize>& sizes) {
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "w");
    ASSERT_NE(tif, nullptr);
    for (size_t i = 0; i < sizes.size(); ++i) {
        // TIFFSetField takes variable arguments and reads width and length as 32-bit unsigned
        // values, so both are converted here instead of passed as int.
        const uint32_t w = uint32_t(sizes[i].width()), h = uint32_t(sizes[i].height());
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(i), uint16_t(sizes.size()));
        // Page 1 gets grey 40, page 2 gets 80 and page 3 gets 120; from a seventh page on the
        // value would wrap (280 becomes 24).
        std::vector<uint8_t> row(w, uint8_t(40 * (i + 1)));
        for (uint32_t y = 0; y < h; ++y)
            ASSERT_EQ(TIFFWriteScanline(tif, row.data(), y, 0), 1);
        // Ends the current page and starts an empty directory, which is why the tags are set again
        // in each round.
        ASSERT_TRUE(TIFFWriteDirectory(tif));
    }
    TIFFClose(tif);
}

class ImageExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = dir.filePath(QStringLiteral("zeichnung.tif"));
        writeTiff(file, {{200, 100}, {50, 400}, {120, 120}});
        view.resize(300, 240);
        view.show();
    }

    // Members are destroyed in reverse order: the view goes first, then the directory with its
    // file, and the message service last.
    frame::ScriptedMessageService messages;
    QTemporaryDir dir;
    QString file;
    ui::BaseImageExt view;
};

TEST_F(ImageExtTest, PagesOfAMultiPageTiffAreShownOneByOne) {
    ASSERT_TRUE(view.setImage(file));
    EXPECT_EQ(view.image(), file);
    EXPECT_EQ(view.pagecount(), 3);
    EXPECT_EQ(view.page(), 1);

    // The third and sixth steps run into the ends: the call returns false, and page and size stay
    // as they were.
    const struct {
        bool forward;
        bool moved;
        int page;
        QSize size;
    } steps[] = {
        {true, true, 2, {50, 400}},  {true, true, 3, {120, 120}},   {true, false, 3, {120, 120}},
        {false, true, 2, {50, 400}}, {false, true, 1, {200, 100}}, {false, false, 1, {200, 100}},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(s.forward ? view.nextPage() : view.previousPage(), s.moved);
        EXPECT_EQ(view.page(), s.page);
        EXPECT_EQ(QSize(view.imagewidth(), view.imageheight()), s.size);
    }
    view.setPage(99);
    EXPECT_EQ(view.page(), 3);
    view.setPage(-4);
    EXPECT_EQ(view.page(), 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ImageExtTest, ZoomMovesInStepsWithinItsLimits) {
    ASSERT_TRUE(view.setImage(file));
    EXPECT_DOUBLE_EQ(view.zoom(), 100.0);
    view.zoomIn();
    EXPECT_DOUBLE_EQ(view.zoom(), 125.0);
    view.zoomOut();
    view.zoomOut();
    EXPECT_DOUBLE_EQ(view.zoom(), 75.0);
    view.setZoom(110);  // between two steps: the next step either way
    view.zoomIn();
    EXPECT_DOUBLE_EQ(view.zoom(), 125.0);
    view.setZoom(110);
    view.zoomOut();
    EXPECT_DOUBLE_EQ(view.zoom(), 100.0);
    // Twenty presses cover a list of up to 21 steps; a longer one needs more rounds here.
    for (int i = 0; i < 20; ++i)
        view.zoomIn();
    EXPECT_DOUBLE_EQ(view.zoom(), ui::BaseImageExt::zoomSteps().back());
    for (int i = 0; i < 20; ++i)
        view.zoomOut();
    EXPECT_DOUBLE_EQ(view.zoom(), ui::BaseImageExt::zoomSteps().front());
}

// A fitted page fills the view in the fitted direction and stays fitted on page changes and
// resizes, until a zoom is set.
TEST_F(ImageExtTest, FitModesFillTheViewAndFollowPagesAndResizes) {
    ASSERT_TRUE(view.setImage(file));
    auto shown = [&] {
        return QSizeF(view.imagewidth() * view.zoom() / 100.0, view.imageheight() * view.zoom() / 100.0);
    };
    const int slack = 8;  // the view's frame
    // Only a shortfall is tolerated: with a room of 300, anything from 292 to 300 passes and 301
    // fails.
    auto near = [&](double got, int room) { return got <= room && got >= room - slack; };

    view.fitto(ui::BaseImageExt::FitWidth);
    EXPECT_TRUE(near(shown().width(), view.width())) << shown().width();
    view.fitto(ui::BaseImageExt::FitHeight);
    EXPECT_TRUE(near(shown().height(), view.height())) << shown().height();
    view.fitto(ui::BaseImageExt::FitPage);  // 200x100 in 300x240: the width decides
    EXPECT_TRUE(near(shown().width(), view.width()));
    EXPECT_LE(shown().height(), view.height());

    view.nextPage();  // 50x400: now the height decides
    // 240 / 400 gives 60 percent, against 600 percent by width. fitto() is not called again; the
    // page change alone has to refit.
    EXPECT_TRUE(near(shown().height(), view.height())) << shown().height();
    EXPECT_LE(shown().width(), view.width());

    view.resize(300, 480);
    EXPECT_TRUE(near(shown().height(), 480)) << shown().height();

    // Setting a zoom leaves the fit mode, reported as -1, so the resize below no longer changes
    // the zoom.
    view.setZoom(100);
    EXPECT_EQ(view.fitMode(), -1);
    view.resize(300, 240);
    EXPECT_DOUBLE_EQ(view.zoom(), 100.0);
}

// A damaged or missing file gives a German message and an empty view, never a crash.
TEST_F(ImageExtTest, UnreadableFilesAreReportedAndLeaveTheViewEmpty) {
    QByteArray whole;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
    }
    // The eight-byte TIFF header is kept, so the file still starts like a TIFF, but nothing usable
    // follows it.
    QByteArray garbage = whole.left(8);
    garbage.append(QByteArray(64, '\xff'));
    const struct {
        const char* name;
        QByteArray content;
        const char* text;
    } cases[] = {
        {"kaputt.tif", garbage, "beschädigt"},
        {"halb.tif", whole.left(16), "beschädigt"},
        {"leer.tif", QByteArray(), "beschädigt"},
        {"text.png", QByteArray("kein Bild"), "beschädigt"},
        {nullptr, {}, "nicht gefunden"},
    };
    for (const auto& c : cases) {
        // A good file is loaded before each case, so the empty view checked below shows that the
        // failed load dropped the old image.
        ASSERT_TRUE(view.setImage(file));
        const QString name = dir.filePath(c.name ? QString::fromLatin1(c.name) : QStringLiteral("fehlt.tif"));
        if (c.name) {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const size_t before = messages.shown().size();
        EXPECT_FALSE(view.setImage(name)) << c.name;
        ASSERT_EQ(messages.shown().size(), before + 1) << c.name;
        EXPECT_TRUE(messages.shown().back().text.contains(QString::fromUtf8(c.text))) << messages.shown().back().text.toStdString();
        EXPECT_EQ(view.pagecount(), 0);
        EXPECT_EQ(view.page(), 0);
        EXPECT_TRUE(view.image().isEmpty());
        EXPECT_FALSE(view.nextPage());
        // No result is checked here: with no page loaded, fitting and zooming only have to return.
        view.fitto(ui::BaseImageExt::FitPage);
        view.zoomIn();
    }
}

}  // namespace
}  // namespace mivo::test
