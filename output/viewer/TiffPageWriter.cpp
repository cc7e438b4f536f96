#include "output/viewer/TiffPageWriter.h"

#include <tiffio.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

namespace mivo::output {
namespace {

void quietHandler(const char*, const char*, va_list) {}

enum class Kind { Bilevel, Grey, Rgb, Rgba };

Kind kindOf(const QImage& page) {
    bool bilevel = true, grey = true;
    for (int y = 0; y < page.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = px[x];
            if (qAlpha(p) != 255)
                return Kind::Rgba;
            if (p != 0xFF000000u && p != 0xFFFFFFFFu)
                bilevel = false;
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                grey = false;
        }
    }
    return bilevel ? Kind::Bilevel : grey ? Kind::Grey : Kind::Rgb;
}

bool writePage(TIFF* tif, const QImage& source, int index, int count) {
    const QImage page = source.convertToFormat(QImage::Format_ARGB32);
    const uint32_t w = uint32_t(page.width()), h = uint32_t(page.height());
    const Kind kind = kindOf(page);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(index), uint16_t(count));
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (page.dotsPerMeterX() > 0 && page.dotsPerMeterY() > 0) {
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(page.dotsPerMeterX() * 0.0254));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(page.dotsPerMeterY() * 0.0254));
    }
    const uint16_t samples = kind == Kind::Rgba ? 4 : kind == Kind::Rgb ? 3 : 1;
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, kind == Kind::Bilevel ? 1 : 8);
    if (kind == Kind::Bilevel) {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
    } else {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, kind == Kind::Grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        if (kind == Kind::Rgba) {
            // Pages come premultiplied from libtiff's reader; associated alpha reads back unchanged.
            const uint16_t extra = EXTRASAMPLE_ASSOCALPHA;
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
    }
    std::vector<uint8_t> line(size_t(TIFFScanlineSize(tif)));
    for (uint32_t y = 0; y < h; ++y) {
        std::fill(line.begin(), line.end(), 0);
        const auto* px = reinterpret_cast<const QRgb*>(page.constScanLine(int(y)));
        for (uint32_t x = 0; x < w; ++x) {
            const QRgb p = px[x];
            switch (kind) {
            case Kind::Bilevel:
                if (p == 0xFF000000u)
                    line[x / 8] |= uint8_t(0x80 >> (x % 8));
                break;
            case Kind::Grey: line[x] = uint8_t(qRed(p)); break;
            case Kind::Rgb:
            case Kind::Rgba:
                line[samples * x] = uint8_t(qRed(p));
                line[samples * x + 1] = uint8_t(qGreen(p));
                line[samples * x + 2] = uint8_t(qBlue(p));
                if (kind == Kind::Rgba)
                    line[samples * x + 3] = uint8_t(qAlpha(p));
                break;
            }
        }
        if (TIFFWriteScanline(tif, line.data(), y, 0) != 1)
            return false;
    }
    return TIFFWriteDirectory(tif) == 1;
}

}  // namespace

bool writeTiffPages(const QString& fileName, const std::vector<QImage>& pages, QString* error) {
    const QString shown = QDir::toNativeSeparators(fileName);
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (pages.empty())
        return fail(QStringLiteral("Für %1 gibt es keine Seiten zu schreiben.").arg(shown));
    const QFileInfo target(fileName);
    QTemporaryFile aside(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    aside.setAutoRemove(false);
    if (!aside.open())
        return fail(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: der Ordner ist nicht beschreibbar.")
                        .arg(shown));
    const QString asideName = aside.fileName();
    aside.close();

    TIFFSetErrorHandler(quietHandler);
    TIFFSetWarningHandler(quietHandler);
    bool ok = false;
    if (TIFF* tif = TIFFOpen(QFile::encodeName(asideName).constData(), "w")) {
        ok = true;
        for (size_t i = 0; ok && i < pages.size(); ++i)
            ok = !pages[i].isNull() && writePage(tif, pages[i], int(i), int(pages.size()));
        TIFFClose(tif);
    }
    std::error_code ec;
    if (ok)
        std::filesystem::rename(std::filesystem::path(asideName.toStdWString()),
                                std::filesystem::path(target.absoluteFilePath().toStdWString()), ec);
    if (!ok || ec) {
        QFile::remove(asideName);
        return fail(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(shown));
    }
    return true;
}

}  // namespace mivo::output
