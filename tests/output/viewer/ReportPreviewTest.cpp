#include "ViewerFixture.h"

#include "output/CurrentReport.h"
#include "output/ReportRun.h"
#include "output/viewer/PicView.h"
#include "output/viewer/RepView.h"
#include "output/viewer/ReportPreview.h"
#include "output/viewer/ThumbnailStrip.h"
#include "output/viewer/ViewerActions.h"
#include "output/viewer/ViewerServices.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "ui/base/BaseImageExt.h"

#include <QFile>
#include <QRegularExpression>

namespace mivo::test {
namespace {

// The runner, the preview and its actions wired as the program wires them; printer and shell
// are recording stand-ins.
class ReportPreviewTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        output::setPreviewService(&preview);
        output::registerViewerActions();
        context.programFolder = QStringLiteral(MIVO_OUTPUT_PROGRAM);
        context.values.set(QStringLiteral("cnummer"), expr::Value("R-4711"));
        data.rows = &rows;
    }
    void TearDown() override {
        output::setPreviewActions({});
        output::setPicViewServices({});
    }
    void fill(int count) {
        for (int i = 1; i <= count; ++i)
            rows.addRow({expr::Value(QStringLiteral("Artikel %1").arg(i)), expr::Value(qint64(i * 3))});
    }
    static output::ReportArgs args(const QString& report, const QString& cfor = {}) {
        output::ReportArgs a;
        a.creport = report;
        a.cfor = cfor;
        return a;
    }
    // Runs the report as a preview; `work` runs on the open screen, which closes afterwards.
    // The number of pages shown, 0 when the preview did not open.
    int previewRun(const std::function<void(output::RepView&)>& work = {}, const QString& cfor = {}) {
        int shown = 0;
        preview.beforeShow = [&](output::RepView& v) {
            shown = v.imageControl()->pagecount();
            EXPECT_EQ(v.thumbnails()->count(), shown);
            if (work)
                work(v);
            v.reject();
        };
        output::prg_report(context, data, args(QStringLiteral("liste"), cfor));
        return shown;
    }

    RecordingOutputs outputs;  // registered before the preview, which replaces its stand-in
    output::RepViewPreviewService preview;
    output::PrintContext context;
    report::Rows rows{QStringLiteral("curerg"), {QStringLiteral("name"), QStringLiteral("preis")}};
    output::ReportData data;
};

// A run with format 0 shows the rendered pages (the layout's page size at the preview's
// resolution, with print on it); `ngedruckt` is 1 after looking, and the preview's file goes.
TEST_F(ReportPreviewTest, APreviewRunShowsTheRenderedPagesAndCountsAsShown) {
    fill(40);
    QString file, title;
    std::vector<QImage> pages;
    const int shown = previewRun([&](output::RepView& v) {
        file = v.cfile();
        title = v.windowTitle();
        pages = readBack(file);
    });
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(context.npagecount, 3);
    EXPECT_EQ(title, QStringLiteral("liste - Seite 1"));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NEAR(pages[0].width(), 148 / 25.4 * 120, 2);  // 148 × 105 mm at 120 dpi
    EXPECT_NEAR(pages[0].height(), 105 / 25.4 * 120, 2);
    int dark = 0;
    for (int y = 0; y < pages[0].height(); ++y)
        for (int x = 0; x < pages[0].width(); ++x)
            dark += qGray(pages[0].pixel(x, y)) < 128;
    EXPECT_GT(dark, 500) << "the page carries the report's text";
    EXPECT_EQ(context.copies.ngedruckt, 1);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(tempFiles().isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

// "Drucken" lays the report out again for print and hands it to the printer service after its
// dialog, never beyond the preview's pages; only a real print makes `ngedruckt` 2.
TEST_F(ReportPreviewTest, PrintingFromThePreviewReachesThePrinterWithinThePreviewsPages) {
    fill(40);
    const struct {
        const char* name;
        std::optional<output::PrintJob> answer;
        int from, to;
        int ngedruckt;
    } cases[] = {
        {"alle Seiten", output::PrintJob{QStringLiteral("Büro"), 1, 1, -1}, 1, 3, 2},
        {"Bereich über das Ende", output::PrintJob{QString(), 1, 2, 99}, 2, 3, 2},
        {"abgebrochen", std::nullopt, 0, 0, 1},
    };
    for (const auto& c : cases) {
        outputs.printed.clear();
        outputs.jobs.clear();
        outputs.dialogAnswer = c.answer;
        context.copies = {};
        EXPECT_EQ(previewRun([](output::RepView& v) { v.printReport(); }), 3) << c.name;
        EXPECT_EQ(context.copies.ngedruckt, c.ngedruckt) << c.name;
        if (!c.answer) {
            EXPECT_TRUE(outputs.printed.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(outputs.jobs.size(), 1u) << c.name;
        EXPECT_EQ(outputs.jobs[0].printer, c.answer->printer);
        EXPECT_EQ(outputs.jobs[0].fromPage, c.from) << c.name;
        EXPECT_EQ(outputs.jobs[0].toPage, c.to) << c.name;
        EXPECT_TRUE(outputs.printed[0].contains(QStringLiteral("\"Artikel 40\""))) << c.name;
        EXPECT_EQ(context.copies.nkopie, 1);
        EXPECT_TRUE(context.copies.ckopie.isEmpty());
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'|').toStdString();
}

// "Als PDF-Speichern" runs the report again as PDF: the save dialog offers
// <program folder>/<number>.pdf, the chosen file holds the preview's pages and is opened.
TEST_F(ReportPreviewTest, SavingAsPdfWritesThePagesThroughTheOutputs) {
    fill(40);
    const QString chosen = path(QStringLiteral("gespeichert.pdf"));
    outputs.saveAnswer = chosen;
    EXPECT_EQ(previewRun([](output::RepView& v) { v.savePdf(); }, QStringLiteral("preis > 3")), 3);
    EXPECT_EQ(outputs.asked,
              QStringList{QStringLiteral("PDF erstellen|%1|PDF").arg(QDir(programFolder).filePath(QStringLiteral("R-4711.pdf")))});
    EXPECT_EQ(pdfPages(chosen), 3);
    const QString text = pdfText(chosen);
    EXPECT_TRUE(text.contains(QStringLiteral("Artikel 40")));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Artikel 1(?!\\d)")))) << "the preview's condition holds";
    EXPECT_EQ(outputs.opened, QStringList{chosen});
    EXPECT_EQ(context.copies.ngedruckt, 1);
}

// No records, over no rows or a condition that leaves none, from the runner or opened directly:
// the preview does not open and says why; nothing is counted as shown.
TEST_F(ReportPreviewTest, WithoutRecordsThePreviewSaysItCouldNotBeMade) {
    const struct {
        const char* name;
        int rows;
        const char* cfor;
        bool direct;
    } cases[] = {
        {"keine Zeilen", 0, "", false},
        {"Bedingung ohne Treffer", 5, "preis > 1000", false},
        {"direkt geöffnet", 5, "preis > 1000", true},
    };
    for (const auto& c : cases) {
        rows = report::Rows(QStringLiteral("curerg"), {QStringLiteral("name"), QStringLiteral("preis")});
        fill(c.rows);
        context.copies = {};
        bool opened = false;
        if (c.direct) {
            output::PreviewValues values;
            const output::CurrentReportScope current(context, data, args(QStringLiteral("liste")));
            EXPECT_FALSE(output::repview({QStringLiteral("liste"), QString::fromUtf8(c.cfor)}, values, nullptr,
                                         [&](output::RepView& v) { opened = true; v.reject(); }));
            EXPECT_EQ(values.ngedruckt, 0);
        } else {
            opened = previewRun({}, QString::fromUtf8(c.cfor)) > 0;
            EXPECT_EQ(context.copies.ngedruckt, 0) << c.name;
        }
        EXPECT_FALSE(opened) << c.name;
        ASSERT_FALSE(messages.shown().empty()) << c.name;
        EXPECT_EQ(messages.shown().back().text,
                  QStringLiteral("Vorschau konnte nicht erstellt werden\nBitte prüfen Sie, ob die Abfrage ein Ergebnis ergibt"))
            << c.name;
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("Nicht möglich"));
        EXPECT_TRUE(tempFiles().isEmpty()) << c.name;
    }
}

// The image viewer's "Druckvorschau " previews its pages through the shipped layouts, upright
// pages through "picview", landscape ones through "picview2".
TEST_F(ReportPreviewTest, TheViewersPrintPreviewRunsTheShippedLayouts) {
    QDir(programFolder).mkpath(QStringLiteral("reports"));
    for (const char* layout : {"picview.report.json", "picview2.report.json"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(MIVO_SHIPPED_REPORTS "/") + QString::fromLatin1(layout),
                                QDir(programFolder).filePath(QStringLiteral("reports/") + QString::fromLatin1(layout))));
    const struct {
        QSize page;
        const char* title;
        bool upright;
    } cases[] = {
        {{100, 140}, "picview - Seite 1", true},
        {{140, 100}, "picview2 - Seite 1", false},
    };
    for (const auto& c : cases) {
        const QString file = path(QStringLiteral("scan.tif"));
        ASSERT_TRUE(writeTestTiff(file, {{TestPage::Grey, c.page}, {TestPage::Grey, c.page}, {TestPage::Grey, c.page}}));
        output::PicView viewer;
        ASSERT_TRUE(viewer.open(file));
        int shown = 0;
        QString title;
        QSize first;
        preview.beforeShow = [&](output::RepView& v) {
            shown = v.imageControl()->pagecount();
            title = v.windowTitle();
            first = readBack(v.cfile()).front().size();
            v.reject();
        };
        viewer.printPages();
        EXPECT_EQ(shown, 3) << c.title;
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_EQ(first.width() < first.height(), c.upright) << c.title;
        EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(u',').toStdString();
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'|').toStdString();
}

}  // namespace
}  // namespace mivo::test
