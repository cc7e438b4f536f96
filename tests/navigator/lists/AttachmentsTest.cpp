/*
 * Checks how attachment text becomes lines, how a line is sorted into picture, PDF, plain file,
 * missing file or address, and how the page widget treats each of these. A fixture writes real
 * files into a temporary directory and returns five lines in a fixed order, which the tests then
 * address by index. The widget's way of opening things is replaced by a recorder, so the tests can
 * tell showing a page from clicking it.
 */
#include "navigator/AttachmentPages.h"
#include "navigator/lists/Attachments.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace mivo::navigator::lists {
namespace {

// A picture, a PDF, a text file, a file that is gone and an address.
struct AttachmentFiles {
    AttachmentFiles() {
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path(QStringLiteral("Zeichnung.JPG")));
        QPdfWriter pdf(path(QStringLiteral("Prüfbericht 1.pdf")));
        QPainter painter(&pdf);
        painter.setFont(QFont(QStringLiteral("Sans"), 28));
        painter.drawText(QRect(200, 200, 6000, 1200), QStringLiteral("Prüfbericht Los 4711"));
        painter.drawRect(200, 1600, 8000, 4000);
        // Ending the painter completes the PDF on disk; until then a reader would find an
        // unfinished file.
        painter.end();
        QFile text(path(QStringLiteral("notiz.txt")));
        text.open(QIODevice::WriteOnly);
        // The text may still sit in the buffer here; it reaches the disk when the local QFile
        // closes at the end of the constructor.
        text.write("Notiz");
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QStringList lines() const {
        // The order matters: the tests use index 2 for the text file, 3 for the missing one and 4
        // for the address. weg.bmp is never written, which is what makes it missing.
        return {path(QStringLiteral("Zeichnung.JPG")), path(QStringLiteral("Prüfbericht 1.pdf")), path(QStringLiteral("notiz.txt")),
                path(QStringLiteral("weg.bmp")), QStringLiteral("https://www.example.com/zeichnung?nr=4711")};
    }
    // Built before the constructor body runs, so path() already works there. The directory and its
    // files go away with this object, so it has to outlive the pages that show them.
    QTemporaryDir dir;
};

TEST(AttachmentsTest, LinesAndKinds) {
    // Carriage return, line feed and both together end a line, blanks around a name are cut and
    // empty lines drop out, so this mix leaves three names.
    EXPECT_EQ(attachmentLines(QStringLiteral("  a.jpg \r\n\r\n b.pdf\n\n\rc\r")), QStringList({"a.jpg", "b.pdf", "c"}));
    EXPECT_TRUE(attachmentLines(QStringLiteral(" \r\n ")).isEmpty());
    const AttachmentFiles files;
    const QStringList lines = files.lines();
    const std::vector<AttachmentKind> kinds = {AttachmentKind::Picture, AttachmentKind::Pdf, AttachmentKind::File,
                                               AttachmentKind::Missing, AttachmentKind::Address};
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(attachmentKind(lines[i]), kinds[std::size_t(i)]) << lines[i].toStdString();
    // An address is recognised without a scheme too.
    EXPECT_EQ(attachmentKind(QStringLiteral("www.example.com")), AttachmentKind::Address);
    EXPECT_EQ(attachmentUrl(lines[2]), QUrl::fromLocalFile(lines[2]));
    EXPECT_EQ(attachmentUrl(lines[4]).toString(), lines[4]);
}

TEST(AttachmentsTest, PagesShowPicturesAndPdfsAndHandAddressesOnWhenClicked) {
    const AttachmentFiles files;
    navigator::AttachmentPages pages;
    std::vector<QUrl> opened;
    // Records the address instead of handing it to the system, so no browser or viewer starts
    // during the run.
    pages.openUrl = [&](const QUrl& url) { opened.push_back(url); };
    pages.resize(420, 560);
    pages.setAttachments(files.lines());
    pages.show();
    ASSERT_EQ(pages.tabs()->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pages.tabs()->tabText(i), QString::number(i + 1));
    EXPECT_FALSE(pages.pictureBox()->pixmap().isNull()) << "the first page shows its picture";

    // Page indexes count from 0 while the tabs read from 1, so this is the tab "2". The second
    // argument says whether the page was clicked.
    pages.showPage(1, true);
    // The picture of a PDF page is expected just where the pdftoppm program is installed;
    // elsewhere this part is passed over.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        EXPECT_FALSE(pages.pictureBox()->pixmap().isNull()) << "the PDF's first page as a picture";
        const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QCoreApplication::processEvents();
            pages.grab().save(QDir(dir).filePath(QStringLiteral("anhang-pdf.png")));
        }
    }
    EXPECT_TRUE(opened.empty());

    // Files and addresses go to the system only on a click of their page.
    pages.showPage(4, false);
    EXPECT_TRUE(opened.empty());
    pages.showPage(4, true);
    pages.showPage(2, true);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].toString(), files.lines()[4]);
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(files.lines()[2]));
    pages.showPage(3, true);
    EXPECT_EQ(opened.size(), 2u) << "a file that is gone is named, not opened";
    EXPECT_TRUE(pages.pictureBox()->text().contains(QStringLiteral("nicht gefunden")));

    pages.setAttachments({});
    EXPECT_FALSE(pages.isVisible()) << "a row without files hides the pages";
    EXPECT_EQ(pages.tabs()->count(), 0);
}

}  // namespace
}  // namespace mivo::navigator::lists
