#include "ViewerFixture.h"

#include "output/viewer/ImageFilePages.h"
#include "output/viewer/PcxDecoder.h"

#include <QFile>

namespace mivo::test {
namespace {

// A PCX writer for the fixtures: header, run-length coded planes, palettes as the format has them.
struct PcxSpec {
    int bits = 8;
    int planes = 1;
    QSize size;
    bool trailingPalette = true;
};

void put16(QByteArray& d, int at, int v) {
    d[at] = char(v & 0xFF);
    d[at + 1] = char((v >> 8) & 0xFF);
}

// index(x, y) gives the palette index (or, for planes of 8 bits, the sample of plane p).
QByteArray encodePcx(const PcxSpec& s, const std::function<int(int x, int y, int plane)>& sample,
                     const std::vector<QRgb>& palette) {
    const int bytesPerLine = ((s.size.width() * s.bits + 15) / 16) * 2;  // even, as the format wants
    QByteArray d(128, '\0');
    d[0] = 0x0A;
    d[1] = 5;
    d[2] = 1;
    d[3] = char(s.bits);
    put16(d, 8, s.size.width() - 1);
    put16(d, 10, s.size.height() - 1);
    for (int i = 0; i < 16 && i < int(palette.size()); ++i) {
        d[16 + 3 * i] = char(qRed(palette[size_t(i)]));
        d[17 + 3 * i] = char(qGreen(palette[size_t(i)]));
        d[18 + 3 * i] = char(qBlue(palette[size_t(i)]));
    }
    d[65] = char(s.planes);
    put16(d, 66, bytesPerLine);
    QByteArray raw;
    for (int y = 0; y < s.size.height(); ++y) {
        for (int p = 0; p < s.planes; ++p) {
            QByteArray line(bytesPerLine, '\0');
            for (int x = 0; x < s.size.width(); ++x) {
                const int v = sample(x, y, p);
                if (s.bits == 8)
                    line[x] = char(v);
                else if (s.bits == 4)
                    line[x / 2] = char(quint8(line[x / 2]) | (x % 2 == 0 ? v << 4 : v));
                else if (v & 1)
                    line[x / 8] = char(quint8(line[x / 8]) | (0x80 >> (x % 8)));
            }
            raw += line;
        }
    }
    // Runs across line ends, as some writers make them.
    for (int i = 0; i < raw.size();) {
        int run = 1;
        while (i + run < raw.size() && run < 63 && raw[i + run] == raw[i])
            ++run;
        if (run > 1 || (quint8(raw[i]) & 0xC0) == 0xC0)
            d.append(char(0xC0 | run));
        d.append(raw[i]);
        i += run;
    }
    if (s.bits == 8 && s.planes == 1 && s.trailingPalette) {
        d.append(char(0x0C));
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < int(palette.size()) ? palette[size_t(i)] : qRgb(i, 0, 255 - i);
            d.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        }
    }
    return d;
}

TEST(PcxDecoder, DecodesEveryLayoutPixelForPixel) {
    std::vector<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(qRgb((i * 37) % 256, (i * 91) % 256, (i * 13) % 256));
    const struct {
        const char* name;
        PcxSpec spec;
        std::function<int(int, int, int)> sample;
        std::function<QRgb(int, int)> expected;
    } cases[] = {
        {"8 Bit mit Palette",
         {8, 1, {37, 11}},
         [](int x, int y, int) { return (x * 3 + y * 17) % 256; },
         [&](int x, int y) { return palette[size_t((x * 3 + y * 17) % 256)]; }},
        {"8 Bit ohne Palette: Grau",
         {8, 1, {9, 4}, false},
         [](int x, int y, int) { return x * 20 + y; },
         [](int x, int y) { return qRgb(x * 20 + y, x * 20 + y, x * 20 + y); }},
        {"24 Bit in drei Ebenen",
         {8, 3, {21, 7}},
         [](int x, int y, int p) { return p == 0   ? x * 9
                                          : p == 1 ? y * 30
                                                   : 200; },
         [](int x, int y) { return qRgb(x * 9, y * 30, 200); }},
        {"1 Bit schwarz-weiß",
         {1, 1, {29, 5}},
         [](int x, int y, int) { return (x + y) % 3 == 0; },
         [](int x, int y) { return (x + y) % 3 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); }},
        {"16 Farben in vier Ebenen",
         {1, 4, {19, 6}},
         [](int x, int y, int p) { return ((x + y) % 16 >> p) & 1; },
         [&](int x, int y) { return palette[size_t((x + y) % 16)]; }},
        {"16 Farben in 4 Bit",
         {4, 1, {13, 3}},
         [](int x, int y, int) { return (x * y) % 16; },
         [&](int x, int y) { return palette[size_t((x * y) % 16)]; }},
    };
    for (const auto& c : cases) {
        const QImage image = output::decodePcx(encodePcx(c.spec, c.sample, palette));
        ASSERT_FALSE(image.isNull()) << c.name;
        ASSERT_EQ(image.size(), c.spec.size) << c.name;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), c.expected(x, y)) << c.name << " at " << x << "," << y;
    }
}

TEST(PcxDecoder, DamagedFilesGiveNoPictureAndTheViewerSaysSo) {
    const std::vector<QRgb> palette(256, qRgb(1, 2, 3));
    const QByteArray good = encodePcx(
        {8, 1, {40, 40}}, [](int x, int, int) { return x; }, palette);
    QByteArray hugeHeader = good;
    put16(hugeHeader, 8, 0xFFFF);
    put16(hugeHeader, 10, 0xFFFF);
    QByteArray inverted = good;
    put16(inverted, 4, 50);  // xmin beyond xmax
    QByteArray unsupported = good;
    unsupported[3] = 2;  // 2 bits in 1 plane
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"abgeschnitten", good.left(good.size() / 3)},
        {"nur Kopf", good.left(128)},
        {"riesig", hugeHeader},
        {"verkehrt", inverted},
        {"unbekannte Tiefe", unsupported},
        {"kein PCX", QByteArray("GIF89a") + good.mid(6)},
    };
    QTemporaryDir dir;
    frame::ScriptedMessageService messages;
    for (const auto& c : cases) {
        EXPECT_TRUE(output::decodePcx(c.data).isNull()) << c.name;
        const QString file = dir.filePath(QStringLiteral("stempel.pcx"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.data);
        f.close();
        const ui::ImagePages pages = output::readViewerPages(file);
        EXPECT_TRUE(pages.pages.empty()) << c.name;
        EXPECT_TRUE(pages.error.contains(QStringLiteral("beschädigt"))) << c.name;
    }
    // The good one reads through the viewer's reader too.
    const QString file = dir.filePath(QStringLiteral("gut.pcx"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(good);
    f.close();
    ASSERT_EQ(output::readViewerPages(file).pages.size(), 1u);
}

}  // namespace
}  // namespace mivo::test
