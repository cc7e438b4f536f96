/*
 * Writes page images into one multi-page TIFF through libtiff and counts the pages of an existing
 * one. writeTiffFile asks the stream for one page at a time, and writePage stores it in the pixel
 * layout its encoding calls for, where smallestKind may choose the leanest that fits. The work
 * goes into the target's part file, with the old file's bytes copied in first when appending, and
 * commit follows only if no page failed. writeTiffPages wraps this for a plain list of images.
 */
#include "platform/report/TiffPages.h"

#include "platform/report/FileTarget.h"
#include "platform/report/Writers.h"

#include <QDir>
#include <QFile>
#include <tiffio.h>

namespace mivo::report {
namespace {

// libtiff prints its messages by default. The handlers hold for the whole process, not for one
// file.
void quietHandler(const char*, const char*, va_list) {}

constexpr QRgb kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

enum class Kind { Bilevel, Grey, Rgb, Rgba };

// Expects 32-bit ARGB pixels. The first pixel that is not fully opaque settles it as Rgba;
// otherwise black and white wins over grey and grey over colour, so a single pixel of grey 128
// turns a bilevel page into a grey one.
Kind smallestKind(const QImage& page) {
    bool bilevel = true, grey = true;
    for (int y = 0; y < page.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = px[x];
            if (qAlpha(p) != 255)
                return Kind::Rgba;
            if (p != kBlack && p != kWhite)
                bilevel = false;
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                grey = false;
        }
    }
    return bilevel ? Kind::Bilevel : grey ? Kind::Grey : Kind::Rgb;
}

// Fax paper is black or white: grey below 160 prints black.
QImage thresholded(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    QImage out(grey.size(), QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* src = grey.constScanLine(y);
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        // A grey of 159 turns black, 160 white. Only the two exact constants come out, and
        // writePage's bilevel branch compares against kBlack.
        for (int x = 0; x < grey.width(); ++x)
            dst[x] = src[x] < 160 ? kBlack : kWhite;
    }
    return out;
}

bool writePage(TIFF* tif, const TiffPage& source, TiffEncoding encoding, int index, int count) {
    const QImage page = encoding == TiffEncoding::Fax ? thresholded(source.image)
                                                       : source.image.convertToFormat(QImage::Format_ARGB32);
    // Fax is bilevel and Rgb has three channels whatever the picture holds; otherwise the pixels
    // decide.
    const Kind kind = encoding == TiffEncoding::Fax ? Kind::Bilevel
                      : encoding == TiffEncoding::Rgb ? Kind::Rgb
                                                      : smallestKind(page);
    const uint32_t w = uint32_t(page.width()), h = uint32_t(page.height());
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    // Counts from 0. When appending, pages already in the file keep the total they were written
    // with.
    TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(index), uint16_t(count));
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // The stream's resolution comes first, then the image's dots per metre times 0.0254: 7874
    // gives about 200 dpi. Without either, the resolution tags are left out.
    const QSizeF dpi = !source.dpi.isEmpty() ? source.dpi
                       : page.dotsPerMeterX() > 0 && page.dotsPerMeterY() > 0
                           ? QSizeF(page.dotsPerMeterX() * 0.0254, page.dotsPerMeterY() * 0.0254)
                           : QSizeF();
    if (!dpi.isEmpty()) {
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dpi.width()));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dpi.height()));
    }
    const uint16_t samples = kind == Kind::Rgba ? 4 : kind == Kind::Rgb ? 3 : 1;
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, kind == Kind::Bilevel ? 1 : 8);
    if (kind == Kind::Bilevel) {
        // With MINISWHITE a set bit is black, as the loop below sets it. The Group 4 data goes
        // into one strip holding the whole page.
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
    } else {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, kind == Kind::Grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        // Compression must be set before the predictor, a tag libtiff knows only once the LZW
        // codec is chosen. The default strip size likewise depends on the sample tags set above.
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        if (kind == Kind::Rgba) {
            // Pages come premultiplied from libtiff's reader; associated alpha reads back unchanged.
            const uint16_t extra = EXTRASAMPLE_ASSOCALPHA;
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
    }
    std::vector<uint8_t> line(size_t(TIFFScanlineSize(tif)));
    for (uint32_t y = 0; y < h; ++y) {
        // Bilevel pixels are only ORed in, so without this the bits of the row above would remain.
        std::fill(line.begin(), line.end(), 0);
        const auto* px = reinterpret_cast<const QRgb*>(page.constScanLine(int(y)));
        for (uint32_t x = 0; x < w; ++x) {
            const QRgb p = px[x];
            switch (kind) {
            case Kind::Bilevel:
                // Eight pixels share a byte, the leftmost in the highest bit: x = 10 sets 0x20 in
                // byte 1.
                if (p == kBlack)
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

// 0 means that the file is missing or cannot be opened as TIFF. Opening already loads the first
// directory, so the count starts at 1.
int pagesIn(const QString& path) {
    TIFFSetErrorHandler(quietHandler);
    TIFFSetWarningHandler(quietHandler);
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

}  // namespace

int tiffPageCount(const QString& path) { return pagesIn(path); }

TiffOutcome writeTiffFile(const QString& path, const TiffPageStream& pages, QString& error) {
    const QString failed = QStringLiteral("Die Tiff-Datei „%1“ kann nicht geschrieben werden.").arg(path);
    // A file that cannot be opened as TIFF counts as 0 pages, and the output then starts afresh
    // even when appending.
    const int before = pages.append && QFile::exists(path) ? pagesIn(path) : 0;
    QByteArray kept;
    if (before > 0) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Die Tiff-Datei „%1“ kann nicht gelesen werden.").arg(path);
            return TiffOutcome::TargetFailed;
        }
        kept = old.readAll();
    }
    FileTarget target(path, pages.keepOld || pages.append ? FileTarget::OldFile::KeepUntilCommit
                                                          : FileTarget::OldFile::DeleteFirst);
    if (!target.prepare(error))
        return TiffOutcome::TargetFailed;
    // New pages are added to a copy, so the page loop never writes to the old file. The part file
    // is closed at the end of this block, before libtiff opens it.
    if (before > 0) {
        QFile part(target.partPath());
        if (!part.open(QIODevice::WriteOnly) || part.write(kept) != kept.size()) {
            error = failed;
            return TiffOutcome::WriteFailed;
        }
    }
    TIFFSetErrorHandler(quietHandler);
    TIFFSetWarningHandler(quietHandler);
    TIFF* tif = TIFFOpen(QFile::encodeName(target.partPath()).constData(), before > 0 ? "a" : "w");
    if (!tif) {
        error = failed;
        return TiffOutcome::WriteFailed;
    }
    const int total = before + pages.count;
    bool ok = true;
    for (int i = 0; i < pages.count && ok; ++i) {
        // Progress gets the page's number in the finished file, before the page is fetched: after
        // 3 old pages the first new one is 4.
        if (pages.progress)
            pages.progress(before + i + 1);
        const TiffPage page = pages.page(i);
        ok = !page.image.isNull() && writePage(tif, page, pages.encoding, before + i, total);
    }
    // Closed on success and failure alike, and before commit takes over the file.
    TIFFClose(tif);
    if (!ok) {
        error = failed;
        return TiffOutcome::WriteFailed;
    }
    return target.commit(error) ? TiffOutcome::Written : TiffOutcome::WriteFailed;
}

// Builds its own message from the outcome and drops the detail writeTiffFile gives; `error` may be
// null.
bool writeTiffPages(const QString& fileName, const std::vector<QImage>& pages, QString* error) {
    const QString shown = QDir::toNativeSeparators(fileName);
    QString detail;
    QString text;
    if (pages.empty()) {
        text = QStringLiteral("Für %1 gibt es keine Seiten zu schreiben.").arg(shown);
    } else {
        TiffPageStream stream;
        stream.count = int(pages.size());
        // The captured reference holds because the stream does not outlive this call. The empty
        // dpi leaves the resolution to the image.
        stream.page = [&pages](int i) { return TiffPage{pages[size_t(i)], {}}; };
        stream.keepOld = true;
        switch (writeTiffFile(fileName, stream, detail)) {
        case TiffOutcome::Written: return true;
        case TiffOutcome::TargetFailed:
            text = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: der Ordner ist nicht beschreibbar.").arg(shown);
            break;
        case TiffOutcome::WriteFailed:
            text = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(shown);
            break;
        }
    }
    if (error)
        *error = text;
    return false;
}

}  // namespace mivo::report
