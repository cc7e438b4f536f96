#include "ViewerFixture.h"

#include "output/viewer/ImageFilePages.h"

#include <tiffio.h>
#include <QFile>
#include <QPainter>

namespace mivo::test {

bool writeTestTiff(const QString& fileName, const std::vector<TestPage>& pages) {
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "w");
    if (!tif)
        return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        const TestPage& p = pages[i];
        const uint32_t w = uint32_t(p.size.width()), h = uint32_t(p.size.height());
        const uint16_t spp = p.kind == TestPage::Rgb ? 3 : 1;
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, p.kind == TestPage::Bilevel ? 1 : 8);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
                     p.kind == TestPage::Bilevel ? PHOTOMETRIC_MINISWHITE
                     : p.kind == TestPage::Grey  ? PHOTOMETRIC_MINISBLACK
                                                 : PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, p.kind == TestPage::Bilevel ? COMPRESSION_CCITTFAX4 : COMPRESSION_NONE);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(i), uint16_t(pages.size()));
        if (p.xdpi > 0) {
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, p.xdpi);
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, p.ydpi);
        }
        std::vector<uint8_t> row(size_t(TIFFScanlineSize(tif)));
        for (uint32_t y = 0; y < h; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (uint32_t x = 0; x < w; ++x) {
                const bool stripe = ((x + y * (i + 1)) / (4 + i)) % 2 == 0;
                if (p.kind == TestPage::Bilevel) {
                    if (stripe)
                        row[x / 8] |= uint8_t(0x80 >> (x % 8));
                } else if (p.kind == TestPage::Grey) {
                    row[x] = uint8_t(stripe ? 30 * (i + 1) : 250 - x % 7);
                } else {
                    row[3 * x] = uint8_t(x * 7);
                    row[3 * x + 1] = uint8_t(y * 5);
                    row[3 * x + 2] = uint8_t(stripe ? 200 : 20);
                }
            }
            if (TIFFWriteScanline(tif, row.data(), y, 0) != 1) {
                TIFFClose(tif);
                return false;
            }
        }
        if (!TIFFWriteDirectory(tif)) {
            TIFFClose(tif);
            return false;
        }
    }
    TIFFClose(tif);
    return true;
}

bool writeTestPcx(const QString& fileName, QSize size) {
    QByteArray d(128, '\0');
    d[0] = 0x0A;
    d[1] = 5;
    d[2] = 1;
    d[3] = 8;
    d[8] = char((size.width() - 1) & 0xFF);
    d[9] = char((size.width() - 1) >> 8);
    d[10] = char((size.height() - 1) & 0xFF);
    d[11] = char((size.height() - 1) >> 8);
    d[65] = 1;
    d[66] = char(size.width() & 0xFF);
    d[67] = char(size.width() >> 8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const char v = char((x * 4 + y) % 192);  // below 0xC0: no run marker needed
            d.append(v);
        }
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly) && f.write(d) == d.size();
}

std::vector<QImage> readBack(const QString& fileName) {
    std::vector<QImage> pages = output::readViewerPages(fileName).pages;
    for (QImage& p : pages)
        p = p.convertToFormat(QImage::Format_ARGB32);
    return pages;
}

void NumberedPages::paintPage(QPainter& painter, int page, const QRectF& target) const {
    painter.save();
    painter.fillRect(target, Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, int(target.height() / 6)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(target, Qt::AlignCenter, QString::number(page + 1));
    painter.drawRect(
        target.adjusted(target.width() / 20, target.height() / 20, -target.width() / 20, -target.height() / 20));
    painter.restore();
}

void ViewerTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    context = std::make_unique<frame::ScopedAppContext>();
    tempFolder = path(QStringLiteral("temp"));
    programFolder = path(QStringLiteral("programm"));
    QDir().mkpath(tempFolder);
    QDir().mkpath(programFolder);
    frame::AppContext& ctx = context->context();
    ctx.paths.ctempdir = tempFolder;
    ctx.paths.cdefpath = programFolder;
    ctx.paths.cmivoglobini = path(QStringLiteral("mivoglob.ini"));
}

QStringList ViewerTest::tempFiles() const {
    return QDir(tempFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace mivo::test
