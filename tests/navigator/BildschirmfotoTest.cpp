/*
 * Prints a small widget through the screenshot function and checks the result on disk. The
 * callback that stands where the printer question would be sends the output to a PDF in a
 * temporary directory, then accepts or cancels. The same widget goes through both cases, so only
 * the answer decides whether a file appears.
 */
#include "frame/dialogs/ScriptedMessageService.h"
#include "navigator/Bildschirmfoto.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>

namespace mivo::nav {
namespace {

// The screenshot print: the window goes to the printer the question chose, on one page; a
// cancelled question prints nothing.
TEST(BildschirmfotoTest, PrintsTheWindowOnlyWhenThePrinterWasChosen) {
    frame::ScriptedMessageService messages;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QLabel fenster(QStringLiteral("Navigator"));
    fenster.resize(640, 400);
    fenster.show();
    struct Fall {
        const char* name;
        bool gewaehlt;
    };
    for (const Fall f : {Fall{"Drucken", true}, Fall{"Abbrechen", false}}) {
        SCOPED_TRACE(f.name);
        const QString pdf = dir.filePath(QString::fromUtf8(f.name) + QStringLiteral(".pdf"));
        bool gefragt = false;
        const bool gedruckt = navigator::druck(&fenster, [&](QPrinter& printer) {
            gefragt = true;
            // The printer is set up before the answer is given, so the cancelled run also has a
            // file name it could have written to.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return f.gewaehlt;
        });
        EXPECT_TRUE(gefragt);
        EXPECT_EQ(gedruckt, f.gewaehlt);
        EXPECT_EQ(QFile::exists(pdf), f.gewaehlt);
        if (f.gewaehlt) {
            QFile datei(pdf);
            ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
            const QByteArray inhalt = datei.readAll();
            EXPECT_TRUE(inhalt.startsWith("%PDF"));
            // The character after /Type /Page is part of the search, so that the page tree's /Type
            // /Pages is not counted as a page.
            EXPECT_EQ(inhalt.count("/Type /Page\n") + inhalt.count("/Type /Page\r") + inhalt.count("/Type /Page "), 1);
        }
    }
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
}  // namespace mivo::nav
