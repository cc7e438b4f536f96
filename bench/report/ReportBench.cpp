// The report engine against bare QPainter drawing of the same primitives, in one run:
//  - a list of MIVO_BENCH_ROWS rows (default 5,000, one group level: 100 pages of A4) laid out
//    and drawn to PDF, vs. QPdfWriter drawing the same texts and lines at their places;
//  - the same to a multi-page TIFF (200 dpi, LZW), vs. drawing the same into images written
//    by the same libtiff calls;
//  - the layout pass alone (rows to pages), reported as pages per second, and the memory the
//    page model holds.
// Each iteration runs both sides in alternating order; the median ratios are printed at the end.
#include "bench/support/BenchSupport.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/report/Engine.h"
#include "platform/report/LayoutDevice.h"
#include "platform/report/Layout.h"
#include "platform/report/Writers.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <tiffio.h>

using namespace mivo;

namespace {

// Fixture calls this again in the condition of its fill loop, so the value has to stay the same
// while the rows are added.
int rowCount() { return bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 5000); }

// Lengths are in millimetres. The side margins leave 210 - 15 - 15 = 180 of width, which is where
// the header line, the page number and the right-aligned amounts (130 + 50) all end. The variable
// restarts with each "kunde" group, so rows of one "kunde" have to arrive next to each other, as
// Fixture adds them.
const char* kLayout = R"json({
  "page": {"width": 210, "height": 297, "margins": {"left": 15, "top": 12, "right": 15, "bottom": 12}},
  "variables": [{"name": "summe", "expression": "betrag", "calculation": "sum", "reset": "group", "group": "kunde"}],
  "groups": [{"name": "kunde", "expression": "kunde",
    "header": {"height": 6, "elements": [{"type": "field", "x": 0, "y": 0.5, "width": 120, "height": 5, "expression": "kunde", "font": {"bold": true}}]},
    "footer": {"height": 6, "elements": [{"type": "line", "x": 130, "y": 0.3, "width": 50, "height": 0},
      {"type": "field", "x": 130, "y": 0.5, "width": 50, "height": 5, "expression": "summe", "picture": "999,999.99", "align": "right"}]}}],
  "bands": {
    "pageHeader": {"height": 8, "elements": [{"type": "label", "x": 0, "y": 0, "width": 60, "height": 5, "text": "Umsatzliste", "font": {"bold": true}},
      {"type": "line", "x": 0, "y": 6, "width": 180, "height": 0}]},
    "detail": {"height": 5, "elements": [
      {"type": "field", "x": 5, "y": 0, "width": 20, "height": 5, "expression": "nr"},
      {"type": "field", "x": 27, "y": 0, "width": 95, "height": 5, "expression": "text"},
      {"type": "field", "x": 130, "y": 0, "width": 50, "height": 5, "expression": "betrag", "picture": "999,999.99", "align": "right"}]},
    "pageFooter": {"height": 6, "elements": [{"type": "field", "x": 0, "y": 1, "width": 180, "height": 5, "expression": "'Seite ' + ALLTRIM(STR(pagenumber))", "align": "right"}]}
  }})json";

// Input shared by both benchmarks and the layout pass in main. The constructor body runs after all
// members exist, so it can pass the temporary folder's path to the layout parser although that
// folder is declared last.
struct Fixture {
    report::Layout layout;
    report::Rows rows{QStringLiteral("rows"), {QStringLiteral("kunde"), QStringLiteral("nr"), QStringLiteral("text"), QStringLiteral("betrag")}};
    QTemporaryDir dir;
    Fixture() {
        QString error;
        layout = *report::parseLayout(kLayout, QStringLiteral("bench"), dir.path(), error);
        // Values follow from the index alone, so each run lays out the same text. For i = 123 the
        // row is "Kunde 0003" (123 / 50 + 1), 124, "Artikel Nummer 861, Ausführung 6" and 123.23.
        // Amounts stay below 997, so a group of 50 sums to less than 49,850 and fits the picture
        // 999,999.99.
        for (int i = 0; i < rowCount(); ++i)
            rows.addRow({expr::Value(QStringLiteral("Kunde %1").arg(i / 50 + 1, 4, 10, QLatin1Char('0'))), expr::Value(qint64(i + 1)),
                         expr::Value(QStringLiteral("Artikel Nummer %1, Ausführung %2").arg(i * 7 % 9973).arg(i % 13)),
                         expr::Value(*db::Decimal::parse(QStringLiteral("%1.%2").arg(i % 997).arg(i % 100, 2, 10, QLatin1Char('0'))))});
    }
    // Runs the whole layout pass anew on each call and keeps nothing, so a timed caller pays for
    // it each time. A failure leaves as an exception carrying the engine's text.
    report::Document render() const {
        QString error;
        auto doc = report::render(layout, rows, {}, error);
        if (!doc)
            throw std::runtime_error(error.toStdString());
        // The holder is local and ends here, so the pages are moved out of it instead of being
        // copied.
        return std::move(*doc);
    }
};

// Built on the first call, which main makes ahead of its measurements. It lives until the process
// exits, and its temporary folder with the written files goes with it.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The same primitives drawn straight with QPainter: text at its baseline, lines, rectangles.
void drawBare(QPainter& painter, const report::Page& page, double pxPerMm) {
    // Positions and pen widths are both in millimetres and take the same factor. At 1200 dpi that
    // is 47.24 units per millimetre, so the 180 mm header line becomes about 8,504 units long.
    for (const report::LineShape& l : page.lines) {
        painter.setPen(QPen(l.color, l.width * pxPerMm));
        painter.drawLine(l.from * pxPerMm, l.to * pxPerMm);
    }
    // The font is set only when it differs from the previous run's. The flag forces the first
    // setFont, because a default QFont could compare equal to the first run's font and would then
    // never reach the painter.
    QFont current;
    bool first = true;
    // The line loop leaves its last pen in place; without this reset the text would take that
    // line's colour.
    painter.setPen(Qt::black);
    for (const report::TextRun& t : page.texts) {
        QFont f(t.font.family);
        // The size stays in points and is not multiplied by pxPerMm, since the painter converts
        // points itself using the device's resolution.
        f.setPointSizeF(t.font.size);
        f.setBold(t.font.bold);
        if (first || f != current) {
            painter.setFont(f);
            current = f;
            first = false;
        }
        // drawText with a point expects the baseline, while the run's rectangle gives the top
        // edge, so the font's ascent is added in millimetres before scaling.
        painter.drawText(QPointF(t.rect.x() * pxPerMm, (t.rect.y() + report::ascentMm(t.font)) * pxPerMm), t.text);
    }
}

// Takes a document that is already laid out, so this side's time covers drawing and writing but no
// layout pass.
void barePdf(const report::Document& doc, const QString& file) {
    QPdfWriter writer(file);
    // Has to agree with the 1200 in the factor handed to drawBare below, or everything lands at
    // the wrong scale.
    writer.setResolution(1200);
    // Page 0 sets the size for the whole file. The empty margins put the painter's origin at the
    // corner of the sheet.
    writer.setPageLayout(QPageLayout(QPageSize(doc.pageSizeMm(0), QPageSize::Millimeter), QPageLayout::Portrait, {}));
    QPainter painter(&writer);
    // The writer starts with its first page open, so a new one is requested only from the second
    // on; otherwise the file would begin with a blank page.
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        drawBare(painter, doc.pages[std::size_t(p)], 1200 / 25.4);
    }
}

void bareTiff(const report::Document& doc, const QString& file) {
    TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "w");
    for (int p = 0; p < doc.pageCount(); ++p) {
        // A4 at 200 dpi: 210 / 25.4 * 200 = 1653.5 gives 1654 pixels across, and 297 / 25.4 * 200
        // = 2338.6 gives 2339 down.
        QImage image(qRound(210 / 25.4 * 200), qRound(297 / 25.4 * 200), QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the paper has to be painted first.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is converted, so all drawing is
            // finished by then.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // Fonts in points on a 96-dpi image: scaled to the page's 200 dpi.
            painter.scale(200.0 / image.logicalDpiX(), 200.0 / image.logicalDpiY());
            // The factor is in the image's logical units and the painter's scale does the rest: on
            // 96 dpi, 3.78 * 2.083 = 7.87 pixels per millimetre, which is 200 / 25.4.
            drawBare(painter, doc.pages[std::size_t(p)], image.logicalDpiX() / 25.4);
        }
        // Three bytes per pixel in the order red, green, blue, as the tags below declare; RGB32
        // holds four bytes per pixel.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        // Each TIFF page is a directory with its own tags, so they are set again for every page
        // and before its first scanline.
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // The predictor belongs to the LZW codec, so libtiff knows this tag only once the
        // compression is set.
        TIFFSetField(tif, TIFFTAG_PREDICTOR, 2);
        // With 0 libtiff picks the strip height from the bytes in a scanline, so width, sample
        // count and bit depth have to be set earlier.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        // Rows go in ascending order because a compressed strip is encoded sequentially.
        for (int y = 0; y < rgb.height(); ++y)
            TIFFWriteScanline(tif, const_cast<uchar*>(rgb.constScanLine(y)), uint32_t(y), 0);
        // Completes this page's directory; the tags set in the next pass then belong to a new
        // page.
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
}

// The text is taken by reference. Callers pass the writer's call and its error string in one
// argument list, and the string is read only after the writer has filled it.
void check(bool ok, const QString& error) {
    if (!ok)
        throw std::runtime_error(error.toStdString());
}

// The timed side lays out and writes in each iteration, while the bare side draws from the
// reference made before timing starts. The ratio therefore charges the layout pass to the engine.
void BM_ListToPdf(benchmark::State& state) {
    Fixture& f = fixture();
    const report::Document reference = f.render();
    const QString ours = f.dir.filePath(QStringLiteral("ours.pdf")), bare = f.dir.filePath(QStringLiteral("bare.pdf"));
    bench::compare(state, "pdf",
                   {{}, [&] {
                        QString error;
                        check(report::writePdf(f.render(), ours, {}, error), error);
                    }, {}},
                   {{}, [&] { barePdf(reference, bare); }, {}});
    state.counters["pages"] = reference.pageCount();
}

void BM_ListToTiff(benchmark::State& state) {
    Fixture& f = fixture();
    const report::Document reference = f.render();
    const QString ours = f.dir.filePath(QStringLiteral("ours.tif")), bare = f.dir.filePath(QStringLiteral("bare.tif"));
    bench::compare(state, "tiff",
                   {{}, [&] {
                        QString error;
                        check(report::writeTiff(f.render(), ours, {}, error), error);
                    }, {}},
                   {{}, [&] { bareTiff(reference, bare); }, {}});
    state.counters["pages"] = reference.pageCount();
}

// Resident memory of this process in KiB, or 0 where /proc is absent or has no such entry.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // For "VmRSS:   123456 kB" the label's six characters are cut, the blanks trimmed, and the
    // first word gives 123456.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

}  // namespace

// Manual time makes the library report the time handed to it by the benchmark instead of its own
// clock around the loop.
BENCHMARK(BM_ListToPdf)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListToTiff)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    // Qt reads this variable when the application object is constructed, so it has to be set
    // first. A value from the caller wins; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Builds the rows now, so that neither the memory reading nor the clock below includes them.
    Fixture& f = fixture();
    const long before = residentKb();
    const auto start = std::chrono::steady_clock::now();
    // Stays alive past the second memory reading, so its pages are still resident when they are
    // measured.
    const report::Document doc = f.render();
    const double layoutMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long after = residentKb();
    bench::run(argc, argv);
    std::printf("\nReport engine, %d rows, %d pages (ours / bare QPainter, median of the iterations):\n", f.rows.count(),
                doc.pageCount());
    // 100 pages in 50 ms would print 2,000 pages/s. The memory difference is held at 0 in case the
    // process shrank in between.
    std::printf("  layout pass alone     %8.1f ms  %6.0f pages/s, page model about %ld KiB resident\n", layoutMs,
                doc.pageCount() / (layoutMs / 1000), std::max(0L, after - before));
    bench::printRatio("-", "list to PDF", "pdf", "(goal <= 1.5x)");
    bench::printRatio("-", "list to TIFF", "tiff", "(goal <= 1.5x)");
    // The keys have to match the names given to bench::compare. A benchmark that left no result,
    // for example because it was filtered out, is passed over.
    for (const char* key : {"pdf", "tiff"})
        if (const auto it = bench::results().find(key); it != bench::results().end())
            std::printf("  %-5s ours %5.0f pages/s\n", key, doc.pageCount() / (it->second.oursMs / 1000));
    return bench::finish();
}
