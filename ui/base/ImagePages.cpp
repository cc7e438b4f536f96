#include "ui/base/ImagePages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <tiffio.h>

namespace mivo::ui {
namespace {

// libtiff reports through process-wide handlers; they stay silent so a damaged file never
// writes to the console, and the caller names the failing file itself.
void quietHandler(const char*, const char*, va_list) {}

bool isTiff(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    return head.startsWith("II*\0") || head.startsWith(QByteArray("MM\0*", 4)) || head.startsWith(QByteArray("II+\0", 4)) ||
           head.startsWith(QByteArray("MM\0+", 4));
}

bool readTiff(const QString& fileName, std::vector<QImage>& pages) {
    TIFFSetErrorHandler(quietHandler);
    TIFFSetWarningHandler(quietHandler);
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "r");
    if (!tif)
        return false;
    bool ok = true;
    do {
        uint32_t w = 0, h = 0;
        if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) || w == 0 ||
            h == 0 || quint64(w) * h > quint64(1) << 28) {
            ok = false;
            break;
        }
        QImage page(int(w), int(h), QImage::Format_ARGB32);
        if (page.isNull()) {
            ok = false;
            break;
        }
        std::vector<uint32_t> raster(size_t(w) * h);
        if (!TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
            ok = false;
            break;
        }
        // libtiff packs ABGR; QImage ARGB32 wants 0xAARRGGBB.
        for (uint32_t y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(page.scanLine(int(y)));
            for (uint32_t x = 0; x < w; ++x) {
                const uint32_t p = raster[size_t(y) * w + x];
                line[x] = qRgba(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p), TIFFGetA(p));
            }
        }
        pages.push_back(std::move(page));
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return ok && !pages.empty();
}

bool readOther(const QString& fileName, std::vector<QImage>& pages) {
    QImageReader reader(fileName);
    QImage frame;
    // Each read moves on to the next frame of a multi-frame file.
    while (reader.read(&frame)) {
        pages.push_back(frame);
        if (reader.imageCount() <= int(pages.size()))
            break;
    }
    return !pages.empty();
}

}  // namespace

ImagePages readImagePages(const QString& fileName) {
    ImagePages result;
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        result.error = QStringLiteral("Die Bilddatei %1 wurde nicht gefunden.").arg(QDir::toNativeSeparators(fileName));
        return result;
    }
    const bool ok = isTiff(fileName) ? readTiff(fileName, result.pages) : readOther(fileName, result.pages);
    if (!ok) {
        result.pages.clear();
        result.error = QStringLiteral("Die Bilddatei %1 ist beschädigt oder hat kein lesbares Bildformat.")
                           .arg(QDir::toNativeSeparators(fileName));
    }
    return result;
}

}  // namespace mivo::ui
