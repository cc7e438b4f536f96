/*
 * Runs reports through prg_report and ReportRun, and some through the file routines directly, with
 * rows supplied by the caller instead of a database. The layouts lie below MIVO_OUTPUT_PROGRAM;
 * what comes out is caught by RecordingOutputs, the scripted message service and a temporary
 * folder. nformat picks the route: 0 preview, 1 PDF, 3 TIFF, -1 fax, -2 print dialog, -3 printer
 * without a dialog. For files, noutput then decides whether the result is opened, printed or left
 * alone.
 */
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "output/FileOutputs.h"
#include "output/ReportRun.h"
#include "platform/report/Writers.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
using output::ReportArgs;

namespace {

class ReportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.programFolder = QStringLiteral(MIVO_OUTPUT_PROGRAM);
        context.values.set(QStringLiteral("cnummer"), expr::Value("R-4711"));
        // Prices are three times the row number: 3, 6 and 9. The tests on conditions and on hidden
        // prices count on these values.
        for (int i = 1; i <= rowCount; ++i)
            rows.addRow({expr::Value(QStringLiteral("Artikel %1").arg(i)), expr::Value(qint64(i * 3))});
        // data only points at the rows, so they stay in the fixture, declared before it.
        data.rows = &rows;
    }
    // Sets the four arguments most tests vary. The others keep their defaults, and a test changes
    // them on the returned copy.
    ReportArgs args(const QString& report, int format, int output = 0, const QString& file = {}) const {
        ReportArgs a;
        a.creport = report;
        a.nformat = format;
        a.noutput = output;
        a.coutfile = file;
        return a;
    }
    QString target(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Hidden files are listed too, so a leftover temporary file would show up in the comparisons.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    int rowCount = 3;
    frame::ScriptedMessageService messages;
    test::RecordingOutputs outputs;
    output::PrintContext context;
    // The column order is the order in which addRow takes its values.
    report::Rows rows{QStringLiteral("curerg"), {QStringLiteral("name"), QStringLiteral("preis")}};
    output::ReportData data;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ReportRunTest, ASetOfThreeLayoutsGoesToOneOutputWithTheSetFlags) {
    // The names of a set are separated by line breaks, and both \n and \r\n are accepted.
    output::prg_report(context, data, args(QStringLiteral("set_A\nset_B\r\nset_C"), 0));
    ASSERT_EQ(outputs.previews.size(), 1u) << "held back until the last report of the set";
    const QString& dump = outputs.previews.front();
    // Only A counts as first in the set. A and B hold the preview back and C releases it, which is
    // why one document arrives and not three.
    EXPECT_TRUE(dump.contains(QStringLiteral("Bericht A: erster T, Vorschau zurückhalten T")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Bericht B: erster F, Vorschau zurückhalten T")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Bericht C: erster F, Vorschau zurückhalten F")));
    test::expectGolden(QStringLiteral("set"), dump);
    EXPECT_EQ(context.npagecount, 3);
    EXPECT_EQ(context.pageNumber, 3) << "the pages of a set are numbered on";
    // The 1 is written by RecordingOutputs::show, so the preview was given this very context.
    EXPECT_EQ(context.copies.ngedruckt, 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ReportRunTest, AOneLineReportRunsOnceAndLeavesTheCallersFlags) {
    // The layout prints the flags it sees while running; the two checks at the end look at the
    // caller's own values once the run is over.
    context.lnopreview = false;
    context.lfirstreportinset = true;
    output::prg_report(context, data, args(QStringLiteral("set_B"), 0));
    ASSERT_EQ(outputs.previews.size(), 1u);
    EXPECT_TRUE(outputs.previews.front().contains(QStringLiteral("Bericht B: erster T, Vorschau zurückhalten F")));
    EXPECT_TRUE(context.lfirstreportinset);
    EXPECT_FALSE(context.lnopreview);
}

TEST_F(ReportRunTest, CopiesArePassesLabelledFromTheSecondExemplarOn) {
    // dialogAnswer is empty, so a dialog would count as cancelled. That something is printed shows
    // that -3 goes straight to the printer.
    ReportArgs a = args(QStringLiteral("kopien"), -3);
    // Three copies give one job: the first pass has no label, the second is "1. Kopie", the third
    // "2. Kopie". A "3. Kopie" would mean that the original had been counted as a copy.
    a.ncopies = 3;
    EXPECT_TRUE(output::ReportRun(context, data, a));
    ASSERT_EQ(outputs.printed.size(), 1u);
    test::expectGolden(QStringLiteral("copies"), outputs.printed.front());
    EXPECT_TRUE(outputs.printed.front().contains(QStringLiteral("\"1. Kopie\"")));
    EXPECT_TRUE(outputs.printed.front().contains(QStringLiteral("\"2. Kopie\"")));
    EXPECT_FALSE(outputs.printed.front().contains(QStringLiteral("3. Kopie")));
    EXPECT_EQ(outputs.jobs.front().printer, QString()) << "the current printer, the system default untouched";
    // The pass counter stays at the last pass. The 2 for printed is set by the run itself, as the
    // recording printer does not touch the context.
    EXPECT_EQ(context.copies.nkopie, 3);
    EXPECT_EQ(context.copies.ngedruckt, 2);
}

TEST_F(ReportRunTest, ThePrintDialogsExemplarsAreLaidOutAsPasses) {
    // The 2 is the number of exemplars chosen in the dialog. They become two laid-out passes
    // within one document, the second one labelled.
    outputs.dialogAnswer = output::PrintJob{QStringLiteral("Büro"), 2, 1, -1};
    EXPECT_TRUE(output::ReportRun(context, data, args(QStringLiteral("kopien"), -2)));
    ASSERT_EQ(outputs.printed.size(), 1u);
    EXPECT_EQ(outputs.printed.front().count(QStringLiteral("page ")), 2);
    EXPECT_TRUE(outputs.printed.front().contains(QStringLiteral("\"1. Kopie\"")));
    EXPECT_EQ(outputs.jobs.front().printer, QStringLiteral("Büro"));
    // An empty answer stands for Cancel. The count of 1 checked below comes from the first run.
    outputs.dialogAnswer.reset();
    EXPECT_FALSE(output::ReportRun(context, data, args(QStringLiteral("kopien"), -2)));
    EXPECT_EQ(outputs.printed.size(), 1u) << "a cancelled dialog prints nothing";
}

TEST_F(ReportRunTest, PdfWithOutput4WritesExactlyTheNamedFileAndShowsNothing) {
    EXPECT_TRUE(output::ReportRun(context, data, args(QStringLiteral("liste"), 1, 4, target("rechnung.pdf"))));
    // Comparing the whole folder listing also proves that no working file is left beside the PDF.
    EXPECT_EQ(files(), QStringList{QStringLiteral("rechnung.pdf")});
    EXPECT_EQ(test::pdfPages(target("rechnung.pdf")), 1);
    EXPECT_TRUE(test::pdfText(target("rechnung.pdf")).contains(QStringLiteral("Artikel 3")));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(outputs.opened.isEmpty());
    EXPECT_TRUE(outputs.asked.isEmpty());
    EXPECT_TRUE(context.lkopf && context.lfuss) << "a PDF always carries letterhead and footer";
}

TEST_F(ReportRunTest, PdfAsksUnlessOutput4Or5AndShowsUnless4) {
    // asks stands for the save dialog, opens for handing the file to the shell. Code 4 does
    // neither, 5 skips the dialog but still opens the file, and 0, 1 and 2 do both.
    struct Case { int output; bool asks; bool opens; };
    for (const Case c : {Case{0, true, true}, Case{1, true, true}, Case{2, true, true}, Case{4, false, false}, Case{5, false, true}}) {
        outputs.asked.clear();
        outputs.opened.clear();
        // Differs from the proposed vorgabe.pdf, so the test can tell whether the chosen or the
        // given name was written.
        outputs.saveAnswer = target("gewaehlt.pdf");
        EXPECT_TRUE(output::ReportRun(context, data, args(QStringLiteral("liste"), 1, c.output, target("vorgabe.pdf")))) << c.output;
        EXPECT_EQ(outputs.asked, c.asks ? QStringList{QStringLiteral("PDF erstellen|%1|PDF").arg(target("vorgabe.pdf"))} : QStringList{})
            << c.output;
        const QString written = c.asks ? target("gewaehlt.pdf") : target("vorgabe.pdf");
        EXPECT_TRUE(QFile::exists(written)) << c.output;
        EXPECT_EQ(outputs.opened, c.opens ? QStringList{written} : QStringList{}) << c.output;
    }
    outputs.saveAnswer.reset();
    // The loop has already written this file. Without removing it, the last check could not show
    // that the cancelled run wrote nothing.
    QFile::remove(target("gewaehlt.pdf"));
    EXPECT_FALSE(output::ReportRun(context, data, args(QStringLiteral("liste"), 1, 1, target("x.pdf")))) << "cancelled";
    EXPECT_FALSE(QFile::exists(target("gewaehlt.pdf")));
}

TEST_F(ReportRunTest, PdfOfAMissingReportIsFalseWithItsMessage) {
    EXPECT_FALSE(output::ReportRun(context, data, args(QStringLiteral("fehlt"), 1, 4, target("x.pdf"))));
    ASSERT_EQ(messages.shown().size(), 1u);
    // The message names the full path with the extension added to the bare report name, in the
    // separators of the platform.
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Datei %1 existiert nicht.").arg(QDir::toNativeSeparators(QStringLiteral(MIVO_OUTPUT_PROGRAM "/reports/fehlt.report.json"))));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(messages.shown()[0].type, frame::IconStop);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ReportRunTest, TiffIsTrueForACompleteFileAndOpensOrPrintsByTheOutputCode) {
    // Codes 0 and 1 open the file, 2 prints it and 4 only writes it. saveAnswer is empty
    // throughout, so the given name is used without the save dialog.
    struct Case { int output; bool opened, printed; };
    for (const Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, false, true}, Case{4, false, false}}) {
        outputs.opened.clear();
        outputs.printedFiles.clear();
        outputs.progressValues.clear();
        EXPECT_TRUE(output::ReportRun(context, data, args(QStringLiteral("liste"), 3, c.output, target("seiten.tif")))) << c.output;
        EXPECT_EQ(report::tiffPageCount(target("seiten.tif")), 1);
        EXPECT_EQ(outputs.opened.size(), c.opened ? 1 : 0) << c.output;
        EXPECT_EQ(outputs.printedFiles.size(), c.printed ? 1 : 0) << c.output;
        // The one page gives the one step 1. The window itself was opened with a maximum of 100,
        // as the caption recorded below shows.
        EXPECT_EQ(outputs.progressValues, std::vector<int>{1});
    }
    EXPECT_EQ(outputs.progressCaptions.front(), QStringLiteral("wird erstellt / 100"));
}

TEST_F(ReportRunTest, TiffInRichTextModeShowsNoProgress) {
    output::FileOutputRequest r;
    r.report = QStringLiteral("liste");
    r.noutput = 4;
    r.cfname = target("still.tif");
    // This value switches the progress window off; the TIFF is written all the same.
    r.cobjekt = QStringLiteral("rtf");
    // render supplies the finished document, here a single blank page, so the routine needs no
    // layout file for it.
    r.render = [](QString&) {
        report::Document d;
        d.pages.emplace_back();
        return std::optional<report::Document>(std::move(d));
    };
    EXPECT_TRUE(output::tiffoutput(r, context));
    EXPECT_TRUE(outputs.progressCaptions.isEmpty());
    // r is emptied and passed on in one expression, so the report name and the render function are
    // both gone.
    EXPECT_FALSE(output::tiffoutput(r = output::FileOutputRequest{}, context)) << "an empty report argument";
}

TEST_F(ReportRunTest, HtmlJpegAndRtfOpenOrPrintWhatTheyWrote) {
    rowCount = 40;
    for (int i = 4; i <= 40; ++i)
        rows.addRow({expr::Value(QStringLiteral("Artikel %1").arg(i)), expr::Value(qint64(i))});
    using Routine = bool (*)(output::FileOutputRequest&, output::PrintContext&);
    struct Case { Routine routine; const char* file; };
    // The three routines share one signature and one contract, so the same steps run for each of
    // them.
    for (const Case c : {Case{output::htmloutput, "l.htm"}, Case{output::jpgoutput, "l.jpg"}, Case{output::rtfoutput, "l.rtf"}}) {
        outputs.printedFiles.clear();
        output::FileOutputRequest r;
        r.report = QStringLiteral("liste");
        r.noutput = 2;
        r.cfname = target(c.file);
        // The document comes from the stretch fixture through this callback, not from the rows of
        // the test fixture.
        r.render = [&](QString& error) { return test::renderFixture(QStringLiteral("stretch"), {}, &error); };
        EXPECT_TRUE(c.routine(r, context)) << c.file;
        // Just the named file is printed, even for JPEG, where further pages lie in files of their
        // own.
        EXPECT_EQ(outputs.printedFiles, QStringList{target(c.file)});
        // A report that cannot be made: nothing written, nothing printed, false.
        outputs.printedFiles.clear();
        // A render function reports failure by returning no document and putting the reason into
        // error.
        r.render = [](QString& error) {
            error = QStringLiteral("Die Berichtsvorlage „x“ ist nicht vorhanden.");
            return std::optional<report::Document>();
        };
        EXPECT_FALSE(c.routine(r, context)) << c.file;
        EXPECT_FALSE(QFile::exists(target(c.file))) << "the old file of an earlier run is gone too";
        EXPECT_TRUE(outputs.printedFiles.isEmpty());
    }
    // Left by the successful JPEG pass: from l.jpg the fourth page gets the name l-4.jpg.
    EXPECT_TRUE(QFile::exists(target("l-4.jpg"))) << "page n beside the named JPEG";
}

TEST_F(ReportRunTest, BadInputIsReportedBeforeAnythingIsWritten) {
    struct Case { QString report; const char* message; };
    // Lacks the column preis that the layout liste needs, while kaputt already fails as a layout.
    report::Rows lacking(QStringLiteral("curerg"), {QStringLiteral("name")});
    lacking.addRow({expr::Value("Schraube")});
    const Case cases[] = {
        {QStringLiteral("kaputt"), "ist fehlerhaft"},
        {QStringLiteral("liste"), "braucht den Wert „preis“"},
    };
    output::ReportData lackingData;
    lackingData.rows = &lacking;
    for (const Case& c : cases) {
        // Every format has to refuse with exactly one message per run and without creating a file,
        // so the input is checked before the target is touched.
        for (int format : {1, 2, 3, 0}) {
            // Messages pile up over all eight runs, so each run is measured against the count
            // before it.
            const int before = int(messages.shown().size());
            EXPECT_FALSE(output::ReportRun(context, lackingData, args(c.report, format, 4, target("aus.datei"))));
            ASSERT_EQ(int(messages.shown().size()), before + 1) << format;
            EXPECT_TRUE(messages.shown().back().text.contains(QString::fromUtf8(c.message))) << messages.shown().back().text.toStdString();
            EXPECT_TRUE(files().isEmpty()) << format;
        }
    }
    EXPECT_TRUE(outputs.previews.empty());
}

TEST_F(ReportRunTest, ConditionOnTheCallersRowsAndItsEveryRecordForms) {
    struct Case { const char* cfor; int rows; };
    // Of the prices 3, 6 and 9, two are above 5. "0", an empty text and blanks all mean no
    // condition, so "0" is not evaluated as false and keeps all three rows.
    for (const Case c : {Case{"preis > 5", 2}, Case{"0", 3}, Case{"", 3}, Case{"  ", 3}}) {
        outputs.previews.clear();
        ReportArgs a = args(QStringLiteral("liste"), 0);
        a.cfor = QString::fromLatin1(c.cfor);
        output::ReportRun(context, data, a);
        ASSERT_EQ(outputs.previews.size(), 1u);
        // The opening quote belongs to the pattern, so only texts that begin with Artikel are
        // counted.
        EXPECT_EQ(outputs.previews.front().count(QStringLiteral("\"Artikel ")), c.rows) << c.cfor;
    }
    ReportArgs bad = args(QStringLiteral("liste"), 0);
    // The expression breaks off after the operator. The run has to fail with a message quoting the
    // condition instead of printing every row.
    bad.cfor = QStringLiteral("preis > ");
    EXPECT_FALSE(output::ReportRun(context, data, bad));
    EXPECT_TRUE(messages.shown().back().text.startsWith(QStringLiteral("Die Bedingung „preis > “ kann nicht verwendet werden")));
}

TEST_F(ReportRunTest, SalesPricesStayEmptyForUsersWhoMayNotSeeThemUnlessTheNinthArgument) {
    context.ldarfnichtpreis = true;
    for (bool ninth : {false, true}) {
        outputs.previews.clear();
        ReportArgs a = args(QStringLiteral("kopien"), 0);
        // True skips the price check, so the prices are printed although ldarfnichtpreis is set.
        a.lKeineVKUeberpruefung = ninth;
        output::ReportRun(context, data, a);
        ASSERT_EQ(outputs.previews.size(), 1u);
        // "9,00" is the price of the third row, 3 * 3, in the German number format.
        EXPECT_EQ(outputs.previews.front().contains(QStringLiteral("\"9,00\"")), ninth);
    }
}

TEST_F(ReportRunTest, LayoutsAreFoundInTheFirmFolderAsVariantsAndWithoutExtension) {
    const QString program = QStringLiteral(MIVO_OUTPUT_PROGRAM);
    // Used for the variant case: vorlage is found as vorlage_tessa.
    context.firmLogin = QStringLiteral("tessa");
    struct Case { QString firm, report, expected; };
    // An empty result means not found. Backslashes, a leading reports folder, a full path and a
    // missing extension are all accepted. For the firm Tessa only reports.Tessa is searched, so
    // liste is not found there, while the firm Andere falls back to the reports folder.
    const Case cases[] = {
        {{}, QStringLiteral("liste"), program + QStringLiteral("/reports/liste.report.json")},
        {{}, QStringLiteral("reports\\liste.report.json"), program + QStringLiteral("/reports/liste.report.json")},
        {{}, QStringLiteral("vorlage"), program + QStringLiteral("/reports/vorlage_tessa.report.json")},
        {QStringLiteral("Tessa"), QStringLiteral("firmenliste"), program + QStringLiteral("/reports.Tessa/firmenliste.report.json")},
        {QStringLiteral("Tessa"), QStringLiteral("liste"), QString()},  // the firm's folder replaces the shipped one
        {QStringLiteral("Andere"), QStringLiteral("liste"), program + QStringLiteral("/reports/liste.report.json")},
        {{}, program + QStringLiteral("/reports/set_A"), program + QStringLiteral("/reports/set_A.report.json")},
        {{}, QStringLiteral("fehlt"), QString()},
    };
    for (const Case& c : cases) {
        context.firm = c.firm;
        EXPECT_EQ(output::resolveLayout(context, c.report), c.expected) << c.report.toStdString() << " / " << c.firm.toStdString();
    }
}

TEST_F(ReportRunTest, FaxGoesAsFaxFormTiffToTheTransportOrSaysItIsNotAvailable) {
    // -1 sends the layout as a fax to the number in cfax.
    ReportArgs a = args(QStringLiteral("liste"), -1, 1);
    a.cfax = QStringLiteral("+49 30 123456");
    EXPECT_TRUE(output::ReportRun(context, data, a));
    EXPECT_EQ(outputs.faxNumber, a.cfax);
    // tiffinfo reads from disk, so the recorded bytes are written back into a file first.
    QFile copy(target("fax.tif"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(outputs.faxed);
    copy.close();
    const auto info = test::runTool(QStringLiteral("tiffinfo"), {target("fax.tif")});
    ASSERT_TRUE(info);
    // 1728 pixels is the standard width of a fax line for A4.
    EXPECT_TRUE(info->contains("Image Width: 1728"));
    EXPECT_TRUE(info->contains("CCITT Group 4"));
    // Without a transport the same call has to fail with a message. The destructor of outputs
    // clears the registration once more.
    output::setFaxTransport(nullptr);
    EXPECT_FALSE(output::ReportRun(context, data, a));
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Der Faxversand ist nicht verfügbar."));
}

TEST_F(ReportRunTest, UnregisteredPreviewAndUnknownFormatsSaySo) {
    output::setPreviewService(nullptr);
    output::ReportRun(context, data, args(QStringLiteral("liste"), 0));
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Die Vorschau ist nicht verfügbar."));
    // The number in the message is the nformat that was passed in.
    EXPECT_FALSE(output::ReportRun(context, data, args(QStringLiteral("liste"), 42)));
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Das Ausgabeformat 42 ist unbekannt."));
}

TEST_F(ReportRunTest, TiffOfAMissingReportIsFalseWithItsMessage) {
    EXPECT_FALSE(output::ReportRun(context, data, args(QStringLiteral("fehlt"), 3, 4, target("x.tif"))));
    ASSERT_EQ(messages.shown().size(), 1u);
    // The TIFF route has its own wording for a missing layout, different from the PDF one, but
    // names the same path.
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Die Tiff-Datei kann nicht erstellt werden,\nweil '%1' nicht vorhanden ist")
                  .arg(QDir::toNativeSeparators(QStringLiteral(MIVO_OUTPUT_PROGRAM "/reports/fehlt.report.json"))));
    EXPECT_EQ(messages.shown()[0].type, frame::IconStop);
    EXPECT_TRUE(files().isEmpty());
}

// A bare file name never opens the dialog in the program's working folder: it starts in the
// folder last saved into, and before any save in the documents folder.
TEST_F(ReportRunTest, PdfDialogStartsInTheLastUsedFolderElseInTheDocuments) {
    // The settings live in a folder of their own, apart from the one the PDFs are written to.
    QTemporaryDir store;
    std::unique_ptr<frame::LocalSettings> settings = frame::LocalSettings::open(QDir(store.path()).filePath(QStringLiteral("settings.db")));
    // The application context is shared by all tests of the program and gets only a raw pointer.
    // It has to be cleared before settings goes out of scope, and the application name is put back
    // with it.
    frame::appContext().services.localSettings = settings.get();
    const QString application = frame::appContext().paths.capplication;
    frame::appContext().paths.capplication = QStringLiteral("mivo");  // settings are written for a running program
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Where the documents folder is unknown or does not exist, the home folder is expected as the
    // start.
    if (documents.isEmpty() || !QDir(documents).exists())
        documents = QDir::homePath();
    // The chosen file lies in the test folder, so this folder becomes the last used one after the
    // first run.
    outputs.saveAnswer = target("gewaehlt.pdf");
    // The first run proposes rechnung.pdf in the documents folder, the second the same name in the
    // folder just saved into. The third has no name and proposes that folder alone.
    EXPECT_TRUE(output::ReportRun(context, data, args(QStringLiteral("liste"), 1, 1, QStringLiteral("rechnung.pdf"))));
    EXPECT_TRUE(output::ReportRun(context, data, args(QStringLiteral("liste"), 1, 1, QStringLiteral("rechnung.pdf"))));
    EXPECT_TRUE(output::ReportRun(context, data, args(QStringLiteral("liste"), 1, 1)));
    frame::appContext().services.localSettings = nullptr;
    frame::appContext().paths.capplication = application;
    EXPECT_EQ(outputs.asked, (QStringList{QStringLiteral("PDF erstellen|%1|PDF").arg(QDir(documents).filePath(QStringLiteral("rechnung.pdf"))),
                                          QStringLiteral("PDF erstellen|%1|PDF").arg(target("rechnung.pdf")),
                                          QStringLiteral("PDF erstellen|%1|PDF").arg(QDir(dir.path()).absolutePath())}));
}
