#include "platform/report/FileTarget.h"
#include "platform/report/Writers.h"

#include <QFile>
#include <tiffio.h>
#include <vector>

namespace mivo::report {

namespace {

constexpr int kFaxWidth = 1728;
constexpr double kFaxDpiX = 204, kFaxDpiY = 196;

bool writeColourPage(TIFF* tif, const QImage& page, int dpi) {
    const QImage img = page.convertToFormat(QImage::Format_RGB888);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(img.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(img.height()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_PREDICTOR, 2);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dpi));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dpi));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    for (int y = 0; y < img.height(); ++y)
        if (TIFFWriteScanline(tif, const_cast<uchar*>(img.constScanLine(y)), uint32_t(y), 0) < 0)
            return false;
    return true;
}

bool writeFaxPage(TIFF* tif, const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(grey.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(grey.height()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(grey.height()));
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(kFaxDpiX));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(kFaxDpiY));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    std::vector<uchar> row(std::size_t((grey.width() + 7) / 8));
    for (int y = 0; y < grey.height(); ++y) {
        std::fill(row.begin(), row.end(), uchar(0));
        const uchar* src = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (src[x] < 160)
                row[std::size_t(x / 8)] |= uchar(0x80 >> (x % 8));
        if (TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) < 0)
            return false;
    }
    return true;
}

}  // namespace

int tiffPageCount(const QString& path) {
    TIFFSetWarningHandler(nullptr);
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif)
        return 0;
    int n = 0;
    do
        ++n;
    while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return n;
}

bool writeTiff(const Document& doc, const QString& path, const TiffOptions& options, QString& error) {
    if (doc.pageCount() == 0) {
        error = QStringLiteral("Der Bericht hat keine Seiten.");
        return false;
    }
    const bool append = options.append && QFile::exists(path) && tiffPageCount(path) > 0;
    const int before = append ? tiffPageCount(path) : 0;
    QByteArray kept;
    if (append) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Die Tiff-Datei „%1“ kann nicht gelesen werden.").arg(path);
            return false;
        }
        kept = old.readAll();
    }
    FileTarget target(path);
    if (!target.prepare(error))
        return false;
    if (append) {
        QFile part(target.partPath());
        if (!part.open(QIODevice::WriteOnly) || part.write(kept) != kept.size()) {
            error = QStringLiteral("Die Tiff-Datei „%1“ kann nicht geschrieben werden.").arg(path);
            return false;
        }
    }
    TIFFSetWarningHandler(nullptr);
    TIFF* tif = TIFFOpen(QFile::encodeName(target.partPath()).constData(), append ? "a" : "w");
    if (!tif) {
        error = QStringLiteral("Die Tiff-Datei „%1“ kann nicht geschrieben werden.").arg(path);
        return false;
    }
    const int total = before + doc.pageCount();
    bool ok = true;
    for (int p = 0; p < doc.pageCount() && ok; ++p) {
        if (options.progress)
            options.progress(before + p + 1);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(before + p), uint16_t(total));
        if (options.form == TiffForm::Fax) {
            const QSizeF mm = doc.pageSizeMm(p);
            ok = writeFaxPage(tif, renderPage(doc, p, kFaxWidth / (mm.width() / 25.4), kFaxDpiY));
        } else {
            ok = writeColourPage(tif, renderPage(doc, p, options.dpi, options.dpi), options.dpi);
        }
        ok = ok && TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    if (!ok) {
        error = QStringLiteral("Die Tiff-Datei „%1“ kann nicht geschrieben werden.").arg(path);
        return false;
    }
    return target.commit(error);
}

}  // namespace mivo::report
