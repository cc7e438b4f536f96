// The outside programs the previews and office runs need (LibreOffice, pdftoppm), missing on the
// workstation: the user reads the refusal unchanged and the support log names the program.
#include "office/archive/Officefehler.h"
#include "office/archive/Vorschau.h"
#include "platform/office/Konverter.h"
#include "tests/support/HookLog.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace mivo;

QString s(const char* text) { return QString::fromUtf8(text); }

// PATH set to an empty folder while it lives: no program is found.
class OhneProgramme {
public:
    OhneProgramme() : vorher_(qgetenv("PATH")) { qputenv("PATH", leer_.path().toLocal8Bit()); }
    ~OhneProgramme() { qputenv("PATH", vorher_); }

private:
    QTemporaryDir leer_;
    QByteArray vorher_;
};

TEST(FehlendeProgramme, TheRefusalKeepsItsTextAndTheLogNamesTheProgram) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString docx = ordner.filePath(s("brief.docx"));
    const QString pdf = ordner.filePath(s("brief.pdf"));
    for (const QString& datei : {docx, pdf}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    struct Case {
        const char* programm;
        std::function<QString()> refusal;
        const char* text;
    } const cases[] = {
        // The converter's own refusal, handed up through the office layer to the print and fax runs.
        {"libreoffice",
         [&] {
             QString fehler;
             officefile::drucken(docx, {}, fehler);
             return office::archive::officeFehler(fehler);
         },
         "Das Drucken von Office-Dateien ist nicht verfügbar (LibreOffice fehlt)."},
        {"libreoffice",
         [&] {
             QString fehler;
             office::archive::alsPdf(docx, ordner.path(), fehler);
             return fehler;
         },
         "Die Vorschau von Office-Dateien ist nicht verfügbar (LibreOffice fehlt)."},
        {"pdftoppm",
         [&] {
             QString fehler;
             office::archive::pdfSeiten(pdf, ordner.path(), fehler);
             return fehler;
         },
         "Die PDF-Vorschau ist nicht verfügbar (pdftoppm fehlt)."},
    };
    // Where a program is installed no earlier refusal in this process has named it yet.
    const bool officeDa = !officefile::officeProgramm().isEmpty();
    const bool pdftoppmDa = !QStandardPaths::findExecutable(s("pdftoppm")).isEmpty();
    test::HookLog log;
    {
        OhneProgramme ohne;
        for (const Case& c : cases)
            EXPECT_EQ(c.refusal(), s(c.text)) << c.programm;
    }
    const QString alles = log.lines().join(u'\n');
    for (const char* programm : {"libreoffice", "pdftoppm"})
        EXPECT_LE(log.lines().filter(s("nicht verfügbar: %1 - ").arg(s(programm))).size(), 1) << programm << "\n" << alles.toStdString();
    if (pdftoppmDa) {
        EXPECT_EQ(log.lines().filter(s("nicht verfügbar: pdftoppm - Die PDF-Vorschau")).size(), 1) << alles.toStdString();
    }
    // A program is named once, with the first refusal's text: the office layer's print refusal.
    if (officeDa) {
        EXPECT_EQ(log.lines().filter(s("nicht verfügbar: libreoffice - Das Drucken")).size(), 1) << alles.toStdString();
    }
}

}  // namespace
