/*
 * Writes small TIFF files with libtiff directly and reads files back into QImages, so the tests do
 * not depend on the writer they check. Both functions walk the file one directory per page and
 * close the handle on every path after a successful open. Writing reports failure as false,
 * whereas reading returns the pages it got so far, so callers must compare the page count.
 */
#include "tests/platform/report/TiffTestSupport.h"

#include <QFile>
#include <tiffio.h>

namespace mivo::test {

bool writeTestTiff(const QString& fileName, const std::vector<TestPage>& pages) {
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "w");
    if (!tif)
        return false;
    for (size_t i = 0; i < pages.size(); ++i) {
        const TestPage& p = pages[i];
        const uint32_t w = uint32_t(p.size.width()), h = uint32_t(p.size.height());
        const uint16_t spp = p.kind == TestPage::Rgb ? 3 : 1;
        // The tags describing the page must be set before its first scanline is written. With h
        // rows per strip, the whole page is one strip.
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
        // A page without a resolution gets no resolution tags at all, which is how the tests
        // obtain pages that read back without one.
        if (p.xdpi > 0) {
            TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
            TIFFSetField(tif, TIFFTAG_XRESOLUTION, p.xdpi);
            TIFFSetField(tif, TIFFTAG_YRESOLUTION, p.ydpi);
        }
        std::vector<uint8_t> row(size_t(TIFFScanlineSize(tif)));
        for (uint32_t y = 0; y < h; ++y) {
            // The row buffer is reused, and bilevel pixels are only OR-ed in, so bits of the
            // previous row would otherwise remain.
            std::fill(row.begin(), row.end(), 0);
            for (uint32_t x = 0; x < w; ++x) {
                // Diagonal stripes whose width and slant depend on the page index, so pages differ
                // and a swapped order is noticed. On page 0, row 0, x 0 to 3 lies in a stripe and
                // 4 to 7 does not.
                const bool stripe = ((x + y * (i + 1)) / (4 + i)) % 2 == 0;
                if (p.kind == TestPage::Bilevel) {
                    if (stripe)
                        row[x / 8] |= uint8_t(0x80 >> (x % 8));
                } else if (p.kind == TestPage::Grey) {
                    // The ground runs from 244 to 250, so the page has more than two shades and
                    // cannot pass for a bilevel one.
                    row[x] = uint8_t(stripe ? 30 * (i + 1) : 250 - x % 7);
                } else {
                    // Wraps at 256: x = 37 gives 259, stored as 3.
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
        // Finishes this page and starts an empty directory, so the next page has to set all its
        // tags again.
        if (!TIFFWriteDirectory(tif)) {
            TIFFClose(tif);
            return false;
        }
    }
    TIFFClose(tif);
    return true;
}

std::vector<QImage> readTiffPages(const QString& fileName) {
    std::vector<QImage> pages;
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "r");
    if (!tif)
        return pages;
    do {
        uint32_t w = 0, h = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
        std::vector<uint32_t> raster(size_t(w) * h);
        // TOPLEFT puts row 0 at the top as QImage expects; libtiff's plain RGBA read starts at the
        // bottom. An empty or undecodable page ends the reading.
        if (w == 0 || h == 0 || !TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0))
            break;
        QImage page(int(w), int(h), QImage::Format_ARGB32);
        for (uint32_t y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(page.scanLine(int(y)));
            for (uint32_t x = 0; x < w; ++x) {
                const uint32_t p = raster[size_t(y) * w + x];
                // libtiff packs the channels in a different order from QRgb, so they are taken
                // apart and put together one by one.
                line[x] = qRgba(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p), TIFFGetA(p));
            }
        }
        float xres = 0, yres = 0;
        if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres) &&
            xres > 0 && yres > 0) {
            // Qt counts dots per metre: 300 per inch / 0.0254 gives 11811.
            page.setDotsPerMeterX(qRound(xres / 0.0254));
            page.setDotsPerMeterY(qRound(yres / 0.0254));
        }
        pages.push_back(std::move(page));
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return pages;
}

}  // namespace mivo::test
