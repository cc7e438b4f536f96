#pragma once

// Mail-merge templates for the tests: a DOCX whose salutation field is split over several runs
// (as word processors write it after editing) beside a simple field for the address block, and
// an ODT with the same two database fields.

#include "office/documents/Seriendruckvorlage.h"
#include "platform/office/Konverter.h"
#include "platform/office/Paket.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace mivo::test {

inline QByteArray docxKoerper(const QByteArray& absaetze) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
           absaetze + "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
}

inline const QByteArray kGeteilteAnrede =
    "<w:p><w:r><w:t xml:space=\"preserve\">Betrifft: </w:t></w:r>"
    "<w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType=\"begin\"/></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\"> MERGE</w:instrText></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\">FIELD Briefanrede \\* MERGEFORMAT </w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
    "<w:proofErr w:type=\"spellStart\"/><w:r><w:rPr><w:b/></w:rPr><w:t>«Brief</w:t></w:r><w:proofErr w:type=\"spellEnd\"/>"
    "<w:r><w:t>anrede»</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
inline const QByteArray kEinfacheAnschrift =
    "<w:p><w:fldSimple w:instr=\" MERGEFIELD  Anschrift \"><w:r><w:rPr><w:i/></w:rPr><w:t>«Anschrift»</w:t></w:r></w:fldSimple></w:p>"
    "<w:p><w:r><w:t xml:space=\"preserve\"> </w:t></w:r></w:p>";

inline QByteArray odtInhalt(const QByteArray& absaetze) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
           "<office:body><office:text>" +
           absaetze + "</office:text></office:body></office:document-content>";
}

inline const QByteArray kOdtFelder =
    "<text:p>Betrifft: <text:database-display text:table-name=\"serbrief\" text:table-type=\"table\" "
    "text:database-name=\"serbrief\" text:column-name=\"Briefanrede\">&lt;Briefanrede&gt;</text:database-display></text:p>"
    "<text:p><text:database-display text:table-name=\"serbrief\" text:table-type=\"table\" text:database-name=\"serbrief\" "
    "text:column-name=\"Anschrift\">&lt;Anschrift&gt;</text:database-display></text:p>";

// Writes a template of the kind with the given body XML; returns its path.
inline QString vorlageSchreiben(const QString& ordner, const QString& name, office::documents::Vorlagenart art, const QByteArray& xml) {
    office::documents::Seriendruckvorlage v = office::documents::leereVorlage(art);
    v.paket.setzen(art == office::documents::Vorlagenart::Docx ? QStringLiteral("word/document.xml") : QStringLiteral("content.xml"),
                   art == office::documents::Vorlagenart::Docx ? docxKoerper(xml) : odtInhalt(xml));
    const QString pfad = QDir(ordner).filePath(name + v.endung);
    QString fehler;
    EXPECT_TRUE(officefile::paketSchreiben(v.paket, pfad, fehler)) << fehler.toStdString();
    return pfad;
}

inline QString standardvorlage(const QString& ordner, office::documents::Vorlagenart art) {
    return vorlageSchreiben(ordner, QStringLiteral("rundschreiben"), art,
                            art == office::documents::Vorlagenart::Docx ? kGeteilteAnrede + kEinfacheAnschrift : kOdtFelder);
}

// The text of the document as the office suite prints it (LibreOffice to PDF, then pdftotext).
inline QString gedruckterText(const QString& datei, const QString& ordner) {
    QString fehler;
    const QString pdf = officefile::konvertieren(datei, QStringLiteral("pdf"), ordner, fehler);
    EXPECT_FALSE(pdf.isEmpty()) << fehler.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace mivo::test
