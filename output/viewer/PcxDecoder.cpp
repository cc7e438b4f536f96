#include "output/viewer/PcxDecoder.h"

#include <QColor>
#include <vector>

namespace mivo::output {
namespace {

constexpr int kHeaderSize = 128;
// Larger pictures are refused instead of allocating whatever a damaged header claims.
constexpr qint64 kMaxPixels = qint64(1) << 28;

quint16 word(const QByteArray& d, int at) { return quint16(quint8(d[at]) | (quint8(d[at + 1]) << 8)); }

}  // namespace

bool looksLikePcx(const QByteArray& head) {
    return head.size() >= 3 && quint8(head[0]) == 0x0A && quint8(head[1]) <= 5 && quint8(head[2]) == 1;
}

QImage decodePcx(const QByteArray& data) {
    if (data.size() <= kHeaderSize || !looksLikePcx(data))
        return {};
    const int bits = quint8(data[3]);
    const int xmin = word(data, 4), ymin = word(data, 6), xmax = word(data, 8), ymax = word(data, 10);
    const int planes = quint8(data[65]);
    const int bytesPerLine = word(data, 66);
    if (xmax < xmin || ymax < ymin)
        return {};
    const int width = xmax - xmin + 1, height = ymax - ymin + 1;
    const bool supported = (bits == 1 && (planes == 1 || planes == 4)) || (bits == 4 && planes == 1) ||
                           (bits == 8 && (planes == 1 || planes == 3 || planes == 4));
    if (!supported || qint64(width) * height > kMaxPixels || bytesPerLine * 8 < width * bits || bytesPerLine == 0)
        return {};

    // The run-length stream may run across scan lines; decode it as one stream.
    const qint64 lineBytes = qint64(bytesPerLine) * planes;
    std::vector<quint8> raw(size_t(lineBytes * height));
    size_t out = 0;
    int at = kHeaderSize;
    while (out < raw.size()) {
        if (at >= data.size())
            return {};
        quint8 c = quint8(data[at++]);
        int count = 1;
        if ((c & 0xC0) == 0xC0) {
            count = c & 0x3F;
            if (at >= data.size())
                return {};
            c = quint8(data[at++]);
        }
        for (int i = 0; i < count && out < raw.size(); ++i)
            raw[out++] = c;
    }

    // Palettes: 16 colours in the header, 256 after the picture data behind the marker 12.
    std::vector<QRgb> palette(256);
    for (int i = 0; i < 16; ++i)
        palette[size_t(i)] = qRgb(quint8(data[16 + 3 * i]), quint8(data[17 + 3 * i]), quint8(data[18 + 3 * i]));
    if (bits == 1 && planes == 1) {
        palette[0] = qRgb(0, 0, 0);
        palette[1] = qRgb(255, 255, 255);
    }
    if (bits == 8 && planes == 1) {
        const qsizetype tail = data.size() - 769;
        const bool hasPalette = tail >= at && quint8(data[tail]) == 0x0C;
        for (int i = 0; i < 256; ++i)
            palette[size_t(i)] = hasPalette ? qRgb(quint8(data[tail + 1 + 3 * i]), quint8(data[tail + 2 + 3 * i]),
                                                   quint8(data[tail + 3 + 3 * i]))
                                            : qRgb(i, i, i);
    }

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        const quint8* line = raw.data() + size_t(lineBytes * y);
        auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 8 && planes >= 3) {
                const int a = planes == 4 ? line[3 * bytesPerLine + x] : 255;
                px[x] = qRgba(line[x], line[bytesPerLine + x], line[2 * bytesPerLine + x], a);
            } else if (bits == 8) {
                px[x] = palette[line[x]];
            } else if (bits == 4) {
                const quint8 b = line[x / 2];
                px[x] = palette[(x % 2 == 0) ? b >> 4 : b & 0x0F];
            } else {
                int index = 0;
                for (int p = 0; p < planes; ++p)
                    index |= ((line[p * bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << p;
                px[x] = palette[size_t(index)];
            }
        }
    }
    return image;
}

}  // namespace mivo::output
