// Office packages read and written back: part order, the uncompressed "mimetype" first, damaged
// and missing files, and a write that fails leaving the target as it was.
#include "platform/office/Konverter.h"
#include "platform/office/Paket.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::officefile {
namespace {

QByteArray lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Paket odt() {
    Paket p;
    p.setzen(QStringLiteral("content.xml"), "<office:document-content/>");
    p.setzen(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    p.setzen(QStringLiteral("META-INF/manifest.xml"), "<manifest/>");
    return p;
}

TEST(Paket, WrittenPackageReadsBackWithMimetypeFirstAndStored) {
    QTemporaryDir dir;
    const QString datei = QDir(dir.path()).filePath(QStringLiteral("brief.odt"));
    QString fehler;
    ASSERT_TRUE(paketSchreiben(odt(), datei, fehler)) << fehler.toStdString();

    const QByteArray roh = lies(datei);
    // First local header: compression method 0 (stored) at offset 8, the name at offset 30.
    ASSERT_GT(roh.size(), 38);
    EXPECT_EQ(roh.mid(8, 2), QByteArray(2, '\0'));
    EXPECT_EQ(roh.mid(30, 8), QByteArray("mimetype"));
    EXPECT_EQ(roh.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));

    const auto p = paketLesen(datei, fehler);
    ASSERT_TRUE(p) << fehler.toStdString();
    EXPECT_EQ(p->namen(), (QStringList{QStringLiteral("mimetype"), QStringLiteral("content.xml"), QStringLiteral("META-INF/manifest.xml")}));
    EXPECT_EQ(*p->teil(QStringLiteral("content.xml")), QByteArray("<office:document-content/>"));
    EXPECT_EQ(p->teil(QStringLiteral("fehlt.xml")), nullptr);
}

TEST(Paket, RewritingReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString datei = QDir(dir.path()).filePath(QStringLiteral("brief.odt"));
    QString fehler;
    ASSERT_TRUE(paketSchreiben(odt(), datei, fehler));
    auto p = paketLesen(datei, fehler);
    ASSERT_TRUE(p);
    p->setzen(QStringLiteral("content.xml"), "<neu/>");
    ASSERT_TRUE(paketSchreiben(*p, datei, fehler)) << fehler.toStdString();

    EXPECT_EQ(*paketLesen(datei, fehler)->teil(QStringLiteral("content.xml")), QByteArray("<neu/>"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("brief.odt")});
}

TEST(Paket, UnreadableFilesAreToldInGerman) {
    QTemporaryDir dir;
    const QString kaputt = QDir(dir.path()).filePath(QStringLiteral("kaputt.docx"));
    QFile f(kaputt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 das ist kein Paket");
    f.close();
    const struct {
        QString datei;
        const char* meldung;
    } faelle[] = {{kaputt, "ist beschädigt oder kein Office-Dokument"},
                  {QDir(dir.path()).filePath(QStringLiteral("fehlt.docx")), "wurde nicht gefunden"}};
    for (const auto& fall : faelle) {
        QString fehler;
        EXPECT_FALSE(paketLesen(fall.datei, fehler));
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(fall.meldung))) << fehler.toStdString();
    }
}

TEST(Paket, AFailedWriteKeepsTheTarget) {
    QTemporaryDir dir;
    // A folder of the target's name: the rename over it cannot succeed.
    const QString datei = QDir(dir.path()).filePath(QStringLiteral("brief.odt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("brief.odt")));
    QString fehler;
    EXPECT_FALSE(paketSchreiben(odt(), datei, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(QFileInfo(datei).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}

TEST(Konverter, TextBecomesPdfAndAMissingFileIsTold) {
    if (officeProgramm().isEmpty())
        GTEST_SKIP() << "LibreOffice fehlt";
    QTemporaryDir dir;
    const QString text = QDir(dir.path()).filePath(QStringLiteral("notiz.txt"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Sehr geehrte Damen und Herren,\n");
    f.close();
    QString fehler;
    const QString pdf = konvertieren(text, QStringLiteral("pdf"), dir.path(), fehler);
    ASSERT_FALSE(pdf.isEmpty()) << fehler.toStdString();
    EXPECT_TRUE(lies(pdf).startsWith("%PDF"));

    EXPECT_TRUE(konvertieren(QDir(dir.path()).filePath(QStringLiteral("fehlt.txt")), QStringLiteral("pdf"), dir.path(), fehler).isEmpty());
    EXPECT_TRUE(fehler.contains(QStringLiteral("fehlt.txt"))) << fehler.toStdString();
}

}  // namespace
}  // namespace mivo::officefile
