/*
 * Drives the report preview from outside and checks what it leaves behind. The screen tests
 * install actions through setPreviewActions, open the preview with a callback that works on the
 * open screen, and afterwards compare the returned values, the file name, the recorded messages
 * and the temporary folder. The actions are shared by the whole program, so they must be in place
 * before the preview opens, and the fixture empties them around each test. A separate test checks
 * the file names built from title and number without any screen.
 */
#include "ViewerFixture.h"

#include "frame/core/GlobalSettings.h"
#include "output/viewer/PdfNames.h"
#include "output/viewer/RepView.h"
#include "output/viewer/ThumbnailStrip.h"
#include "ui/base/BaseImageExt.h"
#include "tests/support/Tippen.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <stdexcept>

namespace mivo::test {
namespace {

class RepViewTest : public ViewerTest {
protected:
    // The base fixture comes first, then the actions are emptied, so a test starts with nothing
    // wired except what it installs itself.
    void SetUp() override {
        ViewerTest::SetUp();
        output::setPreviewActions({});
    }
    void TearDown() override { output::setPreviewActions({}); }

    // A report of `pages` pages.
    static output::PreviewActions reportOf(int pages) {
        output::PreviewActions a;
        // `pages` is captured by value because the action runs long after reportOf has returned.
        // Only `render` is set; printing, PDF and mail stay unwired unless a test adds them.
        a.render = [pages](const QString&, const QString&, const QString&) {
            output::PreviewPages made;
            made.pages = std::make_unique<NumberedPages>(pages);
            return made;
        };
        return a;
    }
    // Opens the preview of the report, runs `work` on it and closes it.
    bool preview(const QString& report, const std::function<void(output::RepView&)>& work = {}) {
        // `work` can be captured by reference because the callback runs before repview returns.
        // The closing reject() ends the screen for the test; after a print that has already closed
        // the preview it is simply called once more.
        return output::repview({report, QStringLiteral("auf_nid = 5")}, values, &coutfile, [&](output::RepView& v) {
            if (work)
                work(v);
            v.reject();
        });
    }

    // Shared by all previews of one test, so counts carry over from one opening to the next unless
    // the test resets them.
    output::PreviewValues values;
    QString coutfile;
};

// No preview file: the German message with its reason, and the screen does not open.
TEST_F(RepViewTest, WithoutPagesThePreviewIsNotOpenedAndSaysWhy) {
    // Five ways to end without a page: no pages and no reason (the general hint appears), no pages
    // with a reason, an exception whose text becomes the reason, no render action, and pages
    // without a size.
    const struct {
        const char* name;
        std::function<void(output::PreviewActions&)> setup;
        QString reason;
    } cases[] = {
        {"keine Zeilen", [](output::PreviewActions& a) { a.render = [](auto&&...) { return output::PreviewPages{}; }; },
         QStringLiteral("Bitte prüfen Sie, ob die Abfrage ein Ergebnis ergibt")},
        {"Fehler der Ausgabe",
         [](output::PreviewActions& a) {
             a.render = [](auto&&...) {
                 return output::PreviewPages{nullptr, QStringLiteral("Das Feld adr_cname fehlt.")};
             };
         },
         QStringLiteral("Das Feld adr_cname fehlt.")},
        {"Ausnahme",
         [](output::PreviewActions& a) {
             // The return type must be written out: a body that only throws would be deduced as
             // void and would not fit the type of `render`.
             a.render = [](auto&&...) -> output::PreviewPages { throw std::runtime_error("Layout kaputt"); };
         },
         QStringLiteral("Layout kaputt")},
        {"nicht verdrahtet", [](output::PreviewActions&) {},
         QStringLiteral("Die Berichtsausgabe ist nicht verfügbar.")},
        {"Seite ohne Größe",
         [](output::PreviewActions& a) {
             // Pages do exist here, two of them, so looking for a null pointer is not enough; the
             // empty size of page 1 has to stop the preview.
             a.render = [](auto&&...) {
                 return output::PreviewPages{std::make_unique<NumberedPages>(2, QSizeF(0, 0)), {}};
             };
         },
         QStringLiteral("Seite 1 hat keine druckbare Größe.")},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, otherwise the case without wiring would inherit the render
        // action of the case before it.
        output::PreviewActions actions;
        c.setup(actions);
        output::setPreviewActions(actions);
        bool opened = false;
        EXPECT_FALSE(preview(QStringLiteral("reports/liste"), [&](output::RepView&) { opened = true; })) << c.name;
        EXPECT_FALSE(opened) << c.name;
        // Must be an ASSERT, since back() on an empty list is undefined.
        ASSERT_FALSE(messages.shown().empty()) << c.name;
        EXPECT_EQ(messages.shown().back().text, QStringLiteral("Vorschau konnte nicht erstellt werden\n") + c.reason)
            << c.name;
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("Nicht möglich"));
        EXPECT_EQ(messages.shown().back().type, frame::IconExclamation);
        // `values` is not reset between the cases, so 0 here also means that none of the earlier
        // cases counted as shown.
        EXPECT_EQ(values.ngedruckt, 0);
        EXPECT_TRUE(tempFiles().isEmpty()) << c.name << tempFiles().join(u',').toStdString();
    }
}

// A report's preview is its own temporary TIFF: shown with thumbnails at zoom 100, deleted at
// closing. A TIFF the caller handed in is shown as it is and stays.
TEST_F(RepViewTest, ClosingDeletesOnlyThePreviewsOwnFile) {
    output::setPreviewActions(reportOf(3));
    // Copied out inside the callback, because the screen is only at hand there.
    int shownPages = 0;
    QSize thumb;
    ASSERT_TRUE(preview(QStringLiteral("reports/liste"), [&](output::RepView& v) {
        shownPages = v.imageControl()->pagecount();
        thumb = v.thumbnails()->thumbnailSize();
        EXPECT_EQ(v.thumbnails()->count(), 3);
        EXPECT_DOUBLE_EQ(v.imageControl()->zoom(), 100.0);
        EXPECT_TRUE(QFile::exists(v.cfile()));
        EXPECT_EQ(v.windowTitle(), QStringLiteral("liste - Seite 1"));
    }));
    EXPECT_EQ(shownPages, 3);
    EXPECT_EQ(values.ngedruckt, 1);
    EXPECT_EQ(values.npagetotal, 3);
    EXPECT_EQ(thumb.width(), 160);  // strip 260 less 100
    // Integer arithmetic gives 47520 / 210 = 226, so heights from 225 to 227 pass.
    EXPECT_NEAR(thumb.height(), 160 * 297 / 210, 1);
    // The name outlives the file: `coutfile` still holds the path after closing, which lets the
    // next check look for exactly that file.
    EXPECT_TRUE(coutfile.startsWith(tempFolder)) << coutfile.toStdString();
    EXPECT_FALSE(QFile::exists(coutfile));
    EXPECT_TRUE(tempFiles().isEmpty());

    // The render action for three pages is still installed, so a count of 2 below shows that the
    // file itself was opened and not rendered anew.
    const QString tender = path(QStringLiteral("lv.tif"));
    ASSERT_TRUE(writeTestTiff(tender, {{TestPage::Grey, {100, 140}}, {TestPage::Grey, {100, 140}}}));
    ASSERT_TRUE(preview(tender, [&](output::RepView& v) {
        EXPECT_EQ(v.cfile(), tender);
        EXPECT_EQ(v.imageControl()->pagecount(), 2);
    }));
    EXPECT_EQ(coutfile, tender);
    EXPECT_TRUE(QFile::exists(tender));
    // Reading it back shows that both pages are still there, not just a file of that name.
    EXPECT_EQ(readBack(tender).size(), 2u);
}

// One screen goes through all steps, and later checks build on earlier ones: the thumbnail sets
// page 3, the refused entry must keep it, and the last step moves to 4.
TEST_F(RepViewTest, PagesThumbnailsAndZoomFollowTheirControls) {
    output::setPreviewActions(reportOf(4));
    ASSERT_TRUE(preview(QStringLiteral("reports/liste"), [&](output::RepView& v) {
        // The signal carries page numbers from 1, while the strip counts its rows from 0, so page
        // 3 is row 2.
        emit v.thumbnails()->pageClicked(3);
        EXPECT_EQ(v.npage(), 3);
        EXPECT_EQ(v.thumbnails()->currentRow(), 2);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("liste - Seite 3"));
        const struct {
            const char* entry;
            // The order matters, as the zoom before each entry is part of the check. 500 is taken;
            // 501 and 600 end at 500, and so does 1, which shows that a refused entry keeps the
            // old zoom instead of moving to the nearest limit. "75,5" is read with a decimal
            // comma.
            double zoom;
        } zooms[] = {{"500", 500}, {"501", 500}, {"600", 500}, {"1", 500}, {"75,5", 75.5}};
        for (const auto& z : zooms) {
            tippen(v.zoomBox(), QString::fromUtf8(z.entry));
            EXPECT_DOUBLE_EQ(v.imageControl()->zoom(), z.zoom) << z.entry;
        }
        // There are only 4 pages, so 9 is refused: the page stays 3 and the box shows 3 again
        // instead of the typed text.
        tippen(v.pageBox(), QStringLiteral("9"));
        EXPECT_EQ(v.npage(), 3);
        EXPECT_EQ(v.pageBox()->text(), QStringLiteral("3"));
        v.action(QStringLiteral("letzte Seite"))->trigger();
        EXPECT_EQ(v.npage(), 4);
        EXPECT_FALSE(v.action(QStringLiteral("nächste Seite"))->isEnabled());
        EXPECT_TRUE(v.action(QStringLiteral("Seite zurück"))->isEnabled());
    }));
}

// "Drucken" prints pages 1 to the preview's page count; a real print sets `ngedruckt` 2, and
// with `druckvorschau` "1" the preview closes itself.
TEST_F(RepViewTest, PrintingCountsOnlyWhenPrintedAndClosesWhenAsked) {
    // The third row separates the two conditions for closing: the setting is on, but nothing was
    // printed, so the screen stays open.
    const struct {
        const char* druckvorschau;
        output::PrintOutcome outcome;
        int ngedruckt;
        bool closes;
    } cases[] = {
        {"0", output::PrintOutcome::Printed, 2, false},
        {"1", output::PrintOutcome::Printed, 2, true},
        {"1", output::PrintOutcome::NotPrinted, 1, false},
        {"0", output::PrintOutcome::NoData, 1, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("druckvorschau"), QString::fromLatin1(c.druckvorschau)));
        output::PreviewActions actions = reportOf(3);
        std::vector<std::pair<int, int>> ranges;
        // The action refers to locals of this pass. That holds because it is called only while
        // preview() runs, and the next pass or TearDown replaces it.
        actions.print = [&](const QString& report, const QString& cfor, int first, int last) {
            EXPECT_EQ(report, QStringLiteral("reports/liste"));
            EXPECT_EQ(cfor, QStringLiteral("auf_nid = 5"));
            ranges.emplace_back(first, last);
            return output::PrintAnswer{c.outcome, QStringLiteral("curerg")};
        };
        output::setPreviewActions(actions);
        values = {};
        // Old copy values are put in on purpose: afterwards `nkopie` must be 1 after a print and 0
        // without one, never 4 or 5, and `ckopie` must be empty.
        values.nkopie = 4;
        values.ckopie = QStringLiteral("3. Kopie");
        bool stillOpen = false;
        ASSERT_TRUE(preview(QStringLiteral("reports/liste"), [&](output::RepView& v) {
            v.printReport();
            // Has to be read before the helper's own reject(), after which the screen would be
            // closed in every case.
            stillOpen = v.isVisible();
        }));
        // A single pair also shows that the print action was called exactly once.
        EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 3}}));
        EXPECT_EQ(values.npagecount, 3);
        EXPECT_EQ(values.ngedruckt, c.ngedruckt) << c.druckvorschau;
        EXPECT_EQ(values.nkopie, c.ngedruckt == 2 ? 1 : 0);
        EXPECT_TRUE(values.ckopie.isEmpty());
        EXPECT_EQ(stillOpen, !c.closes) << c.druckvorschau;
        // The second field of the print answer, "curerg", comes back as the title of the message.
        if (c.outcome == output::PrintOutcome::NoData) {
            EXPECT_EQ(messages.shown().back().text, QStringLiteral("Daten nicht vorhanden"));
            EXPECT_EQ(messages.shown().back().title, QStringLiteral("curerg"));
            EXPECT_EQ(messages.shown().back().type, frame::ButtonsYesNo | frame::IconQuestion);
        }
    }
}

// Runner that writes nothing, mail form that records.
output::PreviewActions previewActionsWith(std::vector<output::MailDraft>& mails) {
    // `mails` is held by reference and must outlive the use of these actions. `render` stays
    // empty, so they serve only a preview that is already open.
    output::PreviewActions a;
    a.prgReport = [](const output::ReportCall&) {};
    a.email1 = [&mails](const output::MailDraft& m) { mails.push_back(m); };
    return a;
}

// "per Email versenden": the PDF goes silently to <temp>/Tessavorn/<title without points><number>.pdf
// (an old file of that name deleted first), then to the mail form; "Als PDF-Speichern" offers
// <program folder>/<number>.pdf.
TEST_F(RepViewTest, MailAndPdfUseTheNamesOfTitleAndNumber) {
    // "Auftr. Nr." loses its points and 4711 follows without a space, which gives "Auftr
    // Nr4711.pdf".
    const QString attachment = QDir(tempFolder).filePath(QStringLiteral("Tessavorn/Auftr Nr4711.pdf"));
    QDir().mkpath(QFileInfo(attachment).absolutePath());
    QFile old(attachment);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();

    output::PreviewActions actions = reportOf(2);
    QStringList rendered;
    // Replaces the action from reportOf to record its arguments. Exactly three entries at the end
    // mean one rendering: neither mail nor PDF renders the preview again.
    actions.render = [&](const QString& report, const QString& cfor, const QString& cobjekt) {
        rendered << report << cfor << cobjekt;
        return output::PreviewPages{std::make_unique<NumberedPages>(2), {}};
    };
    std::vector<output::ReportCall> calls;
    std::vector<output::MailDraft> mails;
    actions.prgReport = [&](const output::ReportCall& call) {
        calls.push_back(call);
        // Checked in both calls; for the second it holds because nothing has created 4711.pdf in
        // the program folder.
        EXPECT_FALSE(QFile::exists(call.coutfile)) << "the old attachment is deleted first";
        // Only the mail call (4) gets a file written, since the mail form is reached only when the
        // attachment exists.
        if (call.noutput == 4) {
            QFile pdf(call.coutfile);
            EXPECT_TRUE(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4");
        }
    };
    actions.email1 = [&](const output::MailDraft& m) { mails.push_back(m); };
    output::setPreviewActions(actions);
    values.ctitel = QStringLiteral("Auftr. Nr.");
    values.cnummer = QStringLiteral("4711");
    ASSERT_TRUE(output::repview({QStringLiteral("reports/auftrag"), QStringLiteral("auf_nid = 5"), 0,
                                 QStringLiteral("kunde@example.org"), QStringLiteral("adt_mtext")},
                                values, &coutfile, [&](output::RepView& v) {
                                    v.sendMail();
                                    v.savePdf();
                                    // A runner that made no file: no mail without its attachment.
                                    output::PreviewActions silent = previewActionsWith(mails);
                                    // Swapped while the screen is open, so sendMail must look up
                                    // the actions at the time of the call. The attachment of the
                                    // first mail still lies there; only because it is deleted
                                    // first does the silent runner end in the message and not in a
                                    // second mail with the old file.
                                    output::setPreviewActions(silent);
                                    v.sendMail();
                                    v.reject();
                                }));
    EXPECT_EQ(rendered, (QStringList{QStringLiteral("reports/auftrag"), QStringLiteral("auf_nid = 5"),
                                     QStringLiteral("adt_mtext")}));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].report, QStringLiteral("reports/auftrag"));
    EXPECT_EQ(calls[0].cfor, QStringLiteral("auf_nid = 5"));
    EXPECT_EQ(calls[0].nformat, 1);
    EXPECT_EQ(calls[0].noutput, 4);
    EXPECT_EQ(calls[0].coutfile, attachment);
    EXPECT_EQ(calls[1].nformat, 1);
    EXPECT_EQ(calls[1].noutput, 0);
    EXPECT_EQ(calls[1].coutfile, QDir(programFolder).filePath(QStringLiteral("4711.pdf")));
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(
        messages.shown().back().text,
        QStringLiteral("Die PDF-Datei %1 konnte nicht erstellt werden.").arg(QDir::toNativeSeparators(attachment)));
    EXPECT_EQ(mails[0].recipient, QStringLiteral("kunde@example.org"));
    EXPECT_EQ(mails[0].subject, QStringLiteral("Auftr. Nr."));
    EXPECT_EQ(mails[0].attachment, attachment);
    EXPECT_TRUE(mails[0].text.isEmpty() && mails[0].html.isEmpty());
}

// Names from title and number: defaults, points removed, and nothing that leads out of the folder.
TEST(PdfNames, TitleAndNumberBecomeFileNamesInTheirFolder) {
    // Points go first, then slashes become underscores: "../../etc/x" turns into "//etc/x" and
    // then "__etc_x". Names made only of points end up empty and get the default like empty ones.
    // The PDF name uses the number, and the title only when there is no number.
    const struct {
        const char* title;
        const char* number;
        const char* mail;
        const char* pdf;
    } cases[] = {
        {"Auftr. Nr.", "4711", "T/Tessavorn/Auftr Nr4711.pdf", "P/4711.pdf"},
        {"", "", "T/Tessavorn/Anhang.pdf", "P/Anhang.pdf"},
        {"Rechnung", "", "T/Tessavorn/Rechnung.pdf", "P/Rechnung.pdf"},
        {"../../etc/x", "1/2", "T/Tessavorn/__etc_x1_2.pdf", "P/1_2.pdf"},
        {"...", "..", "T/Tessavorn/Anhang.pdf", "P/Anhang.pdf"},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf8(c.title), number = QString::fromUtf8(c.number);
        EXPECT_EQ(output::mailAttachmentFile(QStringLiteral("T"), title, number), QString::fromUtf8(c.mail)) << c.title;
        EXPECT_EQ(output::pdfDefaultFile(QStringLiteral("P"), title, number), QString::fromUtf8(c.pdf)) << c.title;
    }
}

// Buttons whose other half is not wired say so and write nothing.
TEST_F(RepViewTest, UnwiredActionsSayTheyAreNotAvailable) {
    output::setPreviewActions(reportOf(1));
    ASSERT_TRUE(preview(QStringLiteral("reports/liste"), [&](output::RepView& v) {
        v.printReport();
        v.savePdf();
        v.sendMail();
    }));
    // The mail button reports the PDF output and not the mail form, because the attachment is made
    // before the form is needed.
    const QStringList texts = messages.shownTexts();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Das Drucken ist nicht verfügbar."),
                                  QStringLiteral("Die PDF-Ausgabe ist nicht verfügbar."),
                                  QStringLiteral("Die PDF-Ausgabe ist nicht verfügbar.")}));
    // 1 comes from showing the preview; the refused print adds nothing.
    EXPECT_EQ(values.ngedruckt, 1);
    EXPECT_FALSE(QDir(tempFolder).exists(QStringLiteral("Tessavorn")));
}

}  // namespace
}  // namespace mivo::test
