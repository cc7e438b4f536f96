#include "output/viewer/ImageFilePages.h"

#include "output/viewer/PcxDecoder.h"

#include <tiffio.h>
#include <QDir>
#include <QFile>
#include <cmath>

namespace mivo::output {
namespace {

void quietHandler(const char*, const char*, va_list) {}

// Resolution tags of every directory, in dots per metre (0 where a page has none).
std::vector<QSize> tiffResolutions(const QString& fileName) {
    std::vector<QSize> result;
    TIFFSetErrorHandler(quietHandler);
    TIFFSetWarningHandler(quietHandler);
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "r");
    if (!tif)
        return result;
    do {
        float xres = 0, yres = 0;
        uint16_t unit = RESUNIT_INCH;
        TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
        const double perMetre = unit == RESUNIT_CENTIMETER ? 100.0 : unit == RESUNIT_INCH ? 1 / 0.0254 : 0.0;
        if (!TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) || !TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres))
            xres = yres = 0;
        result.emplace_back(int(std::lround(xres * perMetre)), int(std::lround(yres * perMetre)));
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return result;
}

QString damaged(const QString& fileName) {
    return QStringLiteral("Die Bilddatei %1 ist beschädigt oder hat kein lesbares Bildformat.")
        .arg(QDir::toNativeSeparators(fileName));
}

}  // namespace

bool isPcxFile(const QString& fileName) {
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) && looksLikePcx(f.read(4));
}

ui::ImagePages readViewerPages(const QString& fileName) {
    if (isPcxFile(fileName)) {
        ui::ImagePages result;
        QFile f(fileName);
        QImage page = f.open(QIODevice::ReadOnly) ? decodePcx(f.readAll()) : QImage();
        if (page.isNull())
            result.error = damaged(fileName);
        else
            result.pages.push_back(std::move(page));
        return result;
    }
    ui::ImagePages result = ui::readImagePages(fileName);
    if (result.pages.empty())
        return result;
    const std::vector<QSize> dpm = tiffResolutions(fileName);
    for (size_t i = 0; i < result.pages.size() && i < dpm.size(); ++i) {
        if (dpm[i].width() > 0 && dpm[i].height() > 0) {
            result.pages[i].setDotsPerMeterX(dpm[i].width());
            result.pages[i].setDotsPerMeterY(dpm[i].height());
        }
    }
    return result;
}

}  // namespace mivo::output
