// The import assistant's links and filter files: a link as built from titles and a field, the
// column titles of XLSX, XLS and CSV sheets (empty cells empty), filters written with CR line
// ends in the code page and read back the same, and names that would leave the filter folder
// refused with nothing written.
#include "exchange/cad/Importassistent.h"
#include "tests/articles/Arbeitsmappen.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::exchange::cad;

namespace {
// The parenthesis keeps u8 from being read as the literal prefix, so u8("Länge") calls this
// function and decodes UTF-8 bytes.
QString u8(const char* t) { return QString::fromUtf8(t); }

// Relative paths in sorted order, so a result does not depend on how the file system lists
// entries. Hidden files count too; folders do not, so an empty tree and a tree of empty folders
// both give an empty list.
QStringList alleDateien(const QString& wurzel) {
    QStringList d;
    for (QDirIterator it(wurzel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        d << QDir(wurzel).relativeFilePath(it.next());
    d.sort();
    return d;
}
}  // namespace

TEST(Importassistent, LinksJoinTrimmedTitlesToTheField) {
    struct Fall {
        QStringList titel;
        const char* feld;
        const char* link;
    };
    // Titles and field are trimmed, and each title gets its own brackets with nothing between
    // them: " Länge ", "Breite" and " Abmessungen " give "[Länge][Breite]->[Abmessungen]". An
    // empty side leaves no brackets, while the arrow stays.
    const Fall faelle[] = {
        {{u8("Bezeichnung")}, "Benennung", "[Bezeichnung]->[Benennung]"},
        {{u8(" Länge "), u8("Breite")}, " Abmessungen ", "[Länge][Breite]->[Abmessungen]"},
        {{u8("Pos")}, "", "[Pos]->"},
        {{}, "Werkstoff", "->[Werkstoff]"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(importassiVerknuepfung(f.titel, u8(f.feld)), u8(f.link));
    EXPECT_EQ(importassiFelder().size(), 10);
    EXPECT_EQ(importassiFelder().front(), u8("Pos.-Nr."));
    EXPECT_EQ(importassiFelder().back(), u8("Innendurchmesser"));
}

TEST(Importassistent, ColumnTitlesOfEachSheetKindWithEmptyCellsInPlace) {
    QTemporaryDir d;
    // The title row has four cells and the row below it five, so the expected list has a fifth,
    // empty title: the widest row sets the width. The number 12.0 must come out as "12".
    const test::Blatt blatt = {{u8("Pos"), QVariant(), u8("Länge"), 12.0}, {1.0, u8("Blech"), 200.0, 3.0, u8("weiter")}};
    const QString xlsx = d.filePath(u8("liste.xlsx")), xls = d.filePath(u8("liste.xls")), csv = d.filePath(u8("liste.csv"));
    ASSERT_TRUE(test::schreibeXlsx(xlsx, blatt));
    ASSERT_TRUE(test::schreibeXls(xls, blatt));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte E4 is "ä" in the single-byte code page and not valid UTF-8 here, so this row checks
    // the decoding as well as the separator.
    f.write("Pos;;L\xe4nge;12\r\n1;Blech;200;3;weiter\r\n");
    f.close();
    const QStringList erwartet = {u8("Pos"), QString(), u8("Länge"), u8("12"), QString()};
    for (const QString& datei : {xlsx, xls, csv}) {
        QString fehler;
        const auto titel = importassiSpaltentitel(datei, fehler);
        ASSERT_TRUE(titel) << datei.toStdString() << fehler.toStdString();
        EXPECT_EQ(*titel, erwartet) << datei.toStdString();
    }
    QString fehler;
    // Neither of these two files exists. For the picture the message still has to speak of the
    // kind of file, not of its absence.
    EXPECT_FALSE(importassiSpaltentitel(d.filePath(u8("fehlt.xlsx")), fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(importassiSpaltentitel(d.filePath(u8("bild.png")), fehler));
    EXPECT_TRUE(fehler.contains(u8("keine Tabelle")));
}

TEST(Importassistent, AFilterIsSavedWithCrLineEndsAndLoadsTheSameLinks) {
    QTemporaryDir programm;
    // The links are not in alphabetical order, so the comparison after loading also shows that
    // their order is kept. The last one has no field and must survive the round trip.
    const QStringList links = {u8("[Länge][Breite]->[Abmessungen]"), u8("[Bezeichnung]->[Benennung]"), u8("[Pos]->")};
    QString fehler;
    ASSERT_TRUE(importassiFilterSpeichern(programm.path(), u8("Bleche.fil"), links, fehler)) << fehler.toStdString();
    ASSERT_TRUE(importassiFilterSpeichern(programm.path(), u8("ohne_endung"), links, fehler));
    QFile f(QDir(programm.path()).filePath(u8("filter/Bleche.fil")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The last line ends in CR like the others, and "ä" is the one byte E4.
    EXPECT_EQ(f.readAll(), QByteArray("[L\xe4nge][Breite]->[Abmessungen]\r[Bezeichnung]->[Benennung]\r[Pos]->\r"));
    EXPECT_EQ(importassiFilter(programm.path()), QStringList{u8("Bleche.fil")}) << "only names ending in .fil are offered";
    const auto geladen = importassiFilterLaden(programm.path(), u8("Bleche.fil"), fehler);
    ASSERT_TRUE(geladen) << fehler.toStdString();
    EXPECT_EQ(*geladen, links);

    // A file written elsewhere: other line ends and blanks around the lines.
    QFile fremd(QDir(programm.path()).filePath(u8("filter/fremd.fil")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    // CR LF must count as one line end; taken as two it would put an empty link between the two
    // expected ones.
    fremd.write("  [A]->[Benennung] \r\n[B]->\n");
    fremd.close();
    // The parentheses around the list keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(*importassiFilterLaden(programm.path(), u8("fremd.fil"), fehler), (QStringList{u8("[A]->[Benennung]"), u8("[B]->")}));
}

TEST(Importassistent, ANameWithAFolderPartIsRefusedAndNothingIsWritten) {
    // The program folder lies one level below the scanned root, so a file that climbed out of the
    // filter or program folder would still be found by the listing at the end.
    QTemporaryDir wurzel;
    const QString programm = QDir(wurzel.path()).filePath(u8("programm"));
    QDir().mkpath(QDir(programm).filePath(u8("sub")));
    // Backslash and drive letter are refused even on systems where they are ordinary characters in
    // a name. "a..fil" has no folder part and is refused for its two dots; a name of blanks counts
    // as empty.
    for (const char* name : {"../boese.fil", "..", "sub/x.fil", "sub\\x.fil", "C:x.fil", "/tmp/x.fil", "a..fil", "", "   "}) {
        // A fresh text per name, so a message left by the previous name cannot satisfy the checks.
        // Loading comes last because it is handed the same variable.
        QString fehler;
        EXPECT_FALSE(importassiFilterSpeichern(programm, u8(name), {u8("[A]->")}, fehler)) << name;
        EXPECT_FALSE(fehler.isEmpty()) << name;
        EXPECT_TRUE(fehler.contains(u8("nichts gespeichert"))) << fehler.toStdString();
        EXPECT_FALSE(importassiFilterLaden(programm, u8(name), fehler)) << name;
    }
    EXPECT_TRUE(alleDateien(wurzel.path()).isEmpty()) << alleDateien(wurzel.path()).join(u8(", ")).toStdString();
    QString fehler;
    // The second character has no place in a single-byte Western code page. The save must fail
    // rather than put a substitute, and must not leave a started file behind.
    EXPECT_FALSE(importassiFilterSpeichern(programm, u8("x.fil"), {u8("[\u20ac\u4e2d]->")}, fehler)) << "outside the code page";
    EXPECT_FALSE(QFileInfo::exists(QDir(programm).filePath(u8("filter/x.fil"))));
}
