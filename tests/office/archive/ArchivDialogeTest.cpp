/*
 * Lists three archived documents in the modal dialog and saves a picture of it. The call that
 * shows the dialog blocks until the dialog is closed, so a timer armed beforehand does the work
 * from inside the dialog's event loop.
 */
#include "office/forms/ArchivDialoge.h"
#include "tests/support/Bildschirmfoto.h"

#include <QDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using mivo::office::archive::Archivdokument;

// With MIVO_SHOT_DIR set (under Xvfb): the list of an entry's archived documents.
TEST(ArchivDialoge, Bildschirmfoto) {
    const QString dir = qEnvironmentVariable("MIVO_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    std::vector<Archivdokument> dokumente;
    const auto dokument = [&](const char* datum, const char* art, const char* nummer, const char* datei) {
        Archivdokument d;
        d.werte = {{QStringLiteral("Datum"), QString::fromUtf8(datum)}, {QStringLiteral("Doktyp"), QString::fromUtf8(art)},
                   {QStringLiteral("Nummer"), QString::fromUtf8(nummer)}, {QStringLiteral("Dateiname"), QString::fromUtf8(datei)}};
        dokumente.push_back(d);
    };
    dokument("05.03.2024", "Rechnung", "RE-2024-117", "RE-2024-117.pdf");
    dokument("12.03.2024", "Mahnung", "815", "Mahnung_815.pdf");
    dokument("14.03.2024", "Auftragsbestätigung", "AB-24/17", "AB2417.pdf");
    // Must be armed before the dialog is shown, since nothing after that call runs while it is
    // open. The 200 ms leave time to paint, and closing the dialog afterwards lets the call return
    // and the test end.
    QTimer::singleShot(200, [dir] {
        mivo::test::bildschirmfoto(QDir(dir).filePath(QStringLiteral("elo_dokumente.png")));
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    mivo::office::forms::archivDokumenteZeigen(QStringLiteral("ELO-Dokumente"), dokumente);
}

}  // namespace
