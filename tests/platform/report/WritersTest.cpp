/*
 * Renders one three-page report in SetUp(), writes it through each report writer and judges the
 * result mostly with outside readers: PDF and TIFF tools, LibreOffice, QImage. The writers thus
 * have to agree with other programs and not just with themselves. Each test starts with an empty
 * temporary folder of its own, so a listing of that folder also shows leftovers of a write. The
 * last test runs the command line tool instead of calling the library.
 */
#include "platform/report/FileTarget.h"
#include "platform/report/Writers.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

class Writers : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works on a missing
    // document. The page count of 3 is pinned because the tests below repeat it as a literal: a
    // fixture that grows to four pages fails here first, with one clear message.
    void SetUp() override {
        auto d = test::renderFixture(QStringLiteral("groups"));
        ASSERT_TRUE(d);
        doc = std::move(*d);
        ASSERT_EQ(doc.pageCount(), 3);
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Hidden files are listed too, so a temporary file with a leading dot left by a writer would
    // show up. Sorting by name makes the comparison with a literal list stable.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
    report::Document doc;
};

// A tool that fails gives an empty string. Counts taken from it are then 0 and the expectations
// fail, so a missing tiffinfo cannot pass unnoticed.
QString tiffInfo(const QString& path) {
    const auto out = test::runTool(QStringLiteral("tiffinfo"), {path});
    return out ? QString::fromUtf8(*out) : QString();
}

// Text in reading order without the layout's spacing, for comparing outside readers.
QString words(const QString& text) { return text.simplified(); }

}  // namespace

TEST_F(Writers, PdfHasThePagesAndTextsReadBack) {
    QString error;
    ASSERT_TRUE(report::writePdf(doc, file("liste.pdf"), {}, error)) << error.toStdString();
    EXPECT_EQ(test::pdfPages(file("liste.pdf")), 3);
    const QString text = test::pdfText(file("liste.pdf"));
    for (const char* expected : {"Umsätze nach Kunden", "Summe Abel GmbH (4 Posten)", "Seite 3 von 3", "Gesamt"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    const auto fonts = test::runTool(QStringLiteral("pdffonts"), {file("liste.pdf")});
    ASSERT_TRUE(fonts);
    // pdffonts prints a heading and a line of dashes before the fonts, hence mid(2). The text
    // after the last line break is empty and is skipped below.
    for (const QString& line : QString::fromUtf8(*fonts).split(QLatin1Char('\n')).mid(2)) {
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("\\byes\\b")))) << "font not embedded: " << line.toStdString();
        }
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("liste.pdf")}) << "nothing left beside it";
    // A file written under a private temporary name can keep owner-only rights when it is renamed,
    // which would lock other users out of the finished report.
    EXPECT_TRUE(QFileInfo(file("liste.pdf")).permissions().testFlag(QFile::ReadOther)) << "others may read the finished file";
}

TEST_F(Writers, PdfOfPageImagesHasThePagesAndNoText) {
    QString error;
    report::PdfOptions options;
    options.pageImages = true;
    options.imageDpi = 100;
    ASSERT_TRUE(report::writePdf(doc, file("bild.pdf"), options, error)) << error.toStdString();
    EXPECT_EQ(test::pdfPages(file("bild.pdf")), 3);
    // pdftotext may still put out form feeds between pages without text. They count as white
    // space, so words() reduces them to nothing.
    EXPECT_TRUE(words(test::pdfText(file("bild.pdf"))).isEmpty());
}

TEST_F(Writers, TiffHoldsEveryPageAndAppendsAfterAReportWithoutPageEject) {
    QString error;
    ASSERT_TRUE(report::writeTiff(doc, file("liste.tif"), {}, error)) << error.toStdString();
    QString info = tiffInfo(file("liste.tif"));
    EXPECT_EQ(info.count(QStringLiteral("TIFF Directory")), 3);
    EXPECT_TRUE(info.contains(QStringLiteral("Compression Scheme: LZW")));
    report::TiffOptions more;
    more.append = true;
    ASSERT_TRUE(report::writeTiff(doc, file("liste.tif"), more, error)) << error.toStdString();
    // Three pages are there from the first write and three are appended, which gives 6. The write
    // after it goes without append and has to bring the file back to 3.
    EXPECT_EQ(tiffInfo(file("liste.tif")).count(QStringLiteral("TIFF Directory")), 6);
    report::TiffOptions fresh;
    ASSERT_TRUE(report::writeTiff(doc, file("liste.tif"), fresh, error));
    EXPECT_EQ(report::tiffPageCount(file("liste.tif")), 3) << "a new run replaces the old file";
}

TEST_F(Writers, FaxFormIsBilevelG4At1728PixelsAnd204By196Dpi) {
    QString error;
    report::TiffOptions options;
    options.form = report::TiffForm::Fax;
    std::vector<int> progress;
    // The callback gets page numbers counted from 1, one call per page in page order, as the
    // comparison with {1, 2, 3} at the end demands.
    options.progress = [&](int page) { progress.push_back(page); };
    ASSERT_TRUE(report::writeTiff(doc, file("fax.tif"), options, error)) << error.toStdString();
    const QString info = tiffInfo(file("fax.tif"));
    EXPECT_EQ(info.count(QStringLiteral("TIFF Directory")), 3);
    // Every page has to have the full width: 1728 pixels at 204 dpi are about 8.47 inches, or 215
    // mm. The two resolutions differ, so the pixels are not square.
    EXPECT_EQ(info.count(QStringLiteral("Image Width: 1728")), 3);
    EXPECT_EQ(info.count(QStringLiteral("Resolution: 204, 196 pixels/inch")), 3);
    EXPECT_EQ(info.count(QStringLiteral("Compression Scheme: CCITT Group 4")), 3);
    EXPECT_EQ(info.count(QStringLiteral("Bits/Sample: 1")), 3);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
}

TEST_F(Writers, JpegKeepsPageOneInTheNamedFileAndPageNBesideIt) {
    QString error;
    QStringList written;
    ASSERT_TRUE(report::writeJpeg(doc, file("seite.jpg"), 60, error, &written)) << error.toStdString();
    EXPECT_EQ(written, (QStringList{file("seite.jpg"), file("seite-2.jpg"), file("seite-3.jpg")}));
    // Each file shows its own page: closest to the rendering of that page.
    auto distance = [](const QImage& a, const QImage& b) {
        // JPEG loses detail, so equal pixels cannot be asked for. The sum of grey differences is
        // compared instead. Grayscale8 holds one byte per pixel, which allows indexing the scan
        // line by column, and the smaller of the two sizes bounds both loops.
        const QImage x = a.convertToFormat(QImage::Format_Grayscale8), y = b.convertToFormat(QImage::Format_Grayscale8);
        qint64 d = 0;
        for (int r = 0; r < std::min(x.height(), y.height()); ++r)
            for (int c = 0; c < std::min(x.width(), y.width()); ++c)
                d += std::abs(int(x.constScanLine(r)[c]) - int(y.constScanLine(r)[c]));
        return d;
    };
    // For each of the three files the right page has to be strictly closer than either other page,
    // six comparisons in all. The renderings use the 60 dpi given to writeJpeg(), since distance()
    // does not scale. Two files swapped or one page written three times would fail.
    for (int p = 0; p < 3; ++p) {
        const QImage shown(written[p]);
        ASSERT_FALSE(shown.isNull());
        for (int other = 0; other < 3; ++other) {
            if (other != p) {
                EXPECT_LT(distance(shown, report::renderPage(doc, p, 60, 60)), distance(shown, report::renderPage(doc, other, 60, 60)))
                    << "file " << p + 1 << " against page " << other + 1;
            }
        }
    }
}

TEST_F(Writers, SvgWritesOneFilePerPageAndNoneUnderTheGivenName) {
    QString error;
    QStringList written;
    ASSERT_TRUE(report::writeSvg(doc, file("x.svg"), error, &written)) << error.toStdString();
    // Numbering starts at 1 here, unlike the JPEG writer, which leaves page one under the plain
    // name. The full listing also proves that no x.svg exists.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("x-1.svg"), QStringLiteral("x-2.svg"), QStringLiteral("x-3.svg")}));
    QFile first(written[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(first.readAll());
    EXPECT_TRUE(svg.contains(QStringLiteral("Umsätze nach Kunden")));
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 210.00 148.00\"")));
}

// HTML and RTF read by LibreOffice: the same number of pages and the same texts.
TEST_F(Writers, HtmlAndRtfConvertByLibreOfficeToTheSamePagesAndText) {
    QString error;
    ASSERT_TRUE(report::writeHtml(doc, file("liste.html"), error)) << error.toStdString();
    ASSERT_TRUE(report::writeRtf(doc, file("liste.rtf"), error)) << error.toStdString();
    QTemporaryDir out;
    for (const char* name : {"liste.rtf", "liste.html"}) {
        const QString pdf = test::convertWithLibreOffice(file(name), out.path());
        ASSERT_FALSE(pdf.isEmpty()) << name;
        EXPECT_EQ(test::pdfPages(pdf), 3) << name;
        // Both sides go through words(), because LibreOffice may break or space the lines
        // differently. Only the words and their order within a line count.
        const QString text = words(test::pdfText(pdf));
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const QString& line : doc.pageText(p))
                EXPECT_TRUE(text.contains(words(line))) << name << ": " << line.toStdString();
        // Both inputs have the base name liste and LibreOffice names its output after it. Without
        // removing the first PDF, a failed second conversion could be judged by the old one.
        QFile::remove(pdf);
    }
}

// A target that cannot be written: a German message, no file, and nothing half-written.
TEST_F(Writers, AnUnwritableFolderLeavesNoFile) {
    struct Case { QString path; const char* message; };
    // The first path lies in a folder that does not exist. The second folder exists, but /proc
    // takes no new files even from root, so the case also holds where tests run with full rights.
    const Case cases[] = {
        {file("fehlt/liste.pdf"), "ist nicht vorhanden"},
        {QStringLiteral("/proc/mivo-liste.pdf"), "kann nicht geschrieben werden"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(report::writePdf(doc, c.path, {}, error)) << c.path.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(c.path));
    }
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(Writers, AnOldTargetIsReplacedOnlyByACompleteFile) {
    QFile old(file("liste.rtf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    QString error;
    ASSERT_TRUE(report::writeRtf(doc, file("liste.rtf"), error));
    QFile now(file("liste.rtf"));
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_TRUE(now.readAll().startsWith("{\\rtf1"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("liste.rtf")});
    // A document that was never rendered has no pages to write. It has to be refused without
    // creating the target.
    report::Document empty;
    EXPECT_FALSE(report::writeRtf(empty, file("leer.rtf"), error));
    EXPECT_FALSE(QFile::exists(file("leer.rtf")));
}

TEST(ReportTool, RendersAFixtureToTheFileItsExtensionNames) {
    QTemporaryDir dir;
    const QString tool = QStringLiteral(MIVO_REPORT_TOOL);
    const QString layouts = test::reportLayoutDir();
    // The tool gets layout, data and target in this order, and only the extension of the target
    // asks for PDF.
    const auto out = test::runTool(tool, {QStringLiteral("--render"), layouts + QStringLiteral("/groups.report.json"),
                                          layouts + QStringLiteral("/groups.json"), dir.filePath(QStringLiteral("g.pdf"))});
    ASSERT_TRUE(out);
    EXPECT_EQ(test::pdfPages(dir.filePath(QStringLiteral("g.pdf"))), 3);
}
