#include "office/documents/SeriendruckHelfer.h"
#include "office/documents/Seriendruckvorlage.h"
#include "tests/office/documents/SerienbriefVorlagen.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace mivo::office::documents {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QByteArray hash(const QString& datei) {
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

QString teil(const Seriendruckvorlage& v) {
    return QString::fromUtf8(*v.paket.teil(v.art == Vorlagenart::Docx ? s("word/document.xml") : s("content.xml")));
}

const QVariantMap kZeile{{s("BRIEFANREDE"), s("Sehr geehrte Frau Kühn")}, {s("Anschrift"), s("Firma Kühn & Söhne\rAm Hang 3\r73728 Esslingen")}};

class Vorlagen : public ::testing::TestWithParam<Vorlagenart> {
protected:
    QTemporaryDir dir;
};

TEST_P(Vorlagen, FieldsAreListedAndFilledSplitRunsIncluded) {
    const QString pfad = test::standardvorlage(dir.path(), GetParam());
    QString fehler;
    std::optional<Seriendruckvorlage> v = vorlageLesen(pfad, fehler);
    ASSERT_TRUE(v) << fehler.toStdString();
    EXPECT_EQ(seriendruckfelder(*v, fehler).value_or(QStringList{s("-")}), (QStringList{s("Briefanrede"), s("Anschrift")}));
    ASSERT_TRUE(seriendruckFuellen(*v, kZeile, fehler)) << fehler.toStdString();
    const QString xml = teil(*v);
    EXPECT_TRUE(xml.contains(s("Sehr geehrte Frau Kühn"))) << "column names compared without regard to case";
    EXPECT_TRUE(xml.contains(s("Firma Kühn &amp; Söhne"))) << "values are escaped";
    EXPECT_FALSE(xml.contains(s("«"))) << "no remains of the split result runs";
    EXPECT_FALSE(xml.contains(s("&lt;Anschrift&gt;")));
    EXPECT_FALSE(xml.contains(s("MERGEFIELD"), Qt::CaseInsensitive));
    EXPECT_FALSE(xml.contains(s("database-display")));
    EXPECT_TRUE(seriendruckfelder(*v, fehler).value_or(QStringList{s("-")}).isEmpty()) << "a filled letter has no fields left";
    if (GetParam() == Vorlagenart::Docx) {
        EXPECT_EQ(xml.count(s("<w:br/>")), 2) << "the block's lines stay lines";
        EXPECT_TRUE(xml.contains(s("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Sehr geehrte"))) << "the result's format is kept";
        EXPECT_TRUE(xml.contains(s("<w:t xml:space=\"preserve\"> </w:t>"))) << "a blank run survives";
    } else {
        EXPECT_EQ(xml.count(s("<text:line-break/>")), 2);
    }
    // The package still opens, and prints the values.
    const QString brief = dir.filePath(s("brief") + v->endung);
    ASSERT_TRUE(officefile::paketSchreiben(v->paket, brief, fehler)) << fehler.toStdString();
    const QString text = test::gedruckterText(brief, dir.path());
    EXPECT_TRUE(text.contains(s("Sehr geehrte Frau Kühn"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("73728 Esslingen"))) << text.toStdString();
}

TEST_P(Vorlagen, AnInsertedFieldIsMergedLikeTheOthers) {
    const QString pfad = test::standardvorlage(dir.path(), GetParam());
    SeriendruckHelfer helfer;
    EXPECT_FALSE(helfer.feld_einfuegen(s("Ort"))) << "no template being edited";
    EXPECT_FALSE(helfer.fehler().isEmpty());
    helfer.setVorlage(pfad);
    ASSERT_TRUE(helfer.feld_einfuegen(s("Ort"))) << helfer.fehler().toStdString();
    ASSERT_TRUE(helfer.feld_einfuegen(s("Kunden Nr"))) << "a name with a blank is quoted";
    EXPECT_FALSE(helfer.feld_einfuegen(s("a\"b")));
    QString fehler;
    std::optional<Seriendruckvorlage> v = vorlageLesen(pfad, fehler);
    ASSERT_TRUE(v) << fehler.toStdString();
    EXPECT_EQ(seriendruckfelder(*v, fehler).value_or(QStringList{}),
              (QStringList{s("Briefanrede"), s("Anschrift"), s("Ort"), s("Kunden Nr")}));
    ASSERT_TRUE(seriendruckFuellen(*v, {{s("ort"), s("Esslingen")}, {s("Kunden Nr"), 4711}}, fehler));
    EXPECT_TRUE(teil(*v).contains(s(">Esslingen<")));
    EXPECT_TRUE(teil(*v).contains(s(">4711<")));
}

TEST(Seriendruckvorlage, IndentedPartsKeepTheirTagsWhole) {
    // Text between tags (indentation, or a word before the field) ends where the next tag
    // begins; the field must be cut out exactly there.
    QTemporaryDir dir;
    const QString pfad = test::vorlageSchreiben(dir.path(), s("eingerueckt"), Vorlagenart::Docx,
                                                "\n  <w:p>\n    <w:r><w:t>Ort: </w:t></w:r>\n    "
                                                "<w:fldSimple w:instr=\" MERGEFIELD Ort \">\n      <w:r><w:t>«Ort»</w:t></w:r>\n    </w:fldSimple>"
                                                "\n    <w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>\n    <w:r><w:instrText> MERGEFIELD Plz "
                                                "</w:instrText></w:r>\n    <w:r><w:fldChar w:fldCharType=\"end\"/></w:r>\n  </w:p>\n");
    QString fehler;
    std::optional<Seriendruckvorlage> v = vorlageLesen(pfad, fehler);
    ASSERT_TRUE(v) << fehler.toStdString();
    ASSERT_TRUE(seriendruckFuellen(*v, {{s("Ort"), s("Esslingen")}, {s("plz"), s("73728")}}, fehler)) << fehler.toStdString();
    const QString xml = teil(*v);
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    EXPECT_FALSE(r.hasError()) << xml.toStdString();
    EXPECT_TRUE(xml.contains(s(">Esslingen<")) && xml.contains(s(">73728<"))) << xml.toStdString();
    EXPECT_TRUE(seriendruckfelder(*v, fehler).value_or(QStringList{s("-")}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Arten, Vorlagen, ::testing::Values(Vorlagenart::Docx, Vorlagenart::Odt),
                         [](const auto& info) { return info.param == Vorlagenart::Docx ? std::string("Docx") : std::string("Odt"); });

TEST(Seriendruckvorlage, BadTemplatesAreToldInGermanAndLeftAlone) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        Vorlagenart art;
        QByteArray xml;
        const char* meldung;
    } faelle[] = {
        {"ohne Namen", Vorlagenart::Docx, "<w:p><w:fldSimple w:instr=\" MERGEFIELD \\* MERGEFORMAT\"><w:r><w:t>x</w:t></w:r></w:fldSimple></w:p>",
         "lässt sich nicht lesen"},
        {"ohne Ende", Vorlagenart::Docx,
         "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> MERGEFIELD Ort </w:instrText></w:r></w:p>",
         "lässt sich nicht lesen"},
        {"Ende ohne Anfang", Vorlagenart::Docx, "<w:p><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>", "lässt sich nicht lesen"},
        {"offenes Anführungszeichen", Vorlagenart::Docx,
         "<w:p><w:fldSimple w:instr=' MERGEFIELD \"Ort '><w:r><w:t>x</w:t></w:r></w:fldSimple></w:p>", "lässt sich nicht lesen"},
        {"Spalte fehlt", Vorlagenart::Odt, "<text:p><text:database-display text:table-name=\"x\">x</text:database-display></text:p>",
         "lässt sich nicht lesen"},
        {"kaputtes XML", Vorlagenart::Docx, "<w:p><w:r><w:t>x</w:r></w:p>", "beschädigt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = test::vorlageSchreiben(dir.path(), s("fall"), f.art, f.xml);
        const QByteArray vorher = hash(pfad);
        QString fehler;
        std::optional<Seriendruckvorlage> v = vorlageLesen(pfad, fehler);
        ASSERT_TRUE(v) << fehler.toStdString();
        EXPECT_FALSE(seriendruckfelder(*v, fehler));
        EXPECT_TRUE(fehler.contains(s(f.meldung))) << fehler.toStdString();
        const auto teileVorher = v->paket.teile;
        fehler.clear();
        EXPECT_FALSE(seriendruckFuellen(*v, kZeile, fehler));
        EXPECT_TRUE(fehler.contains(s(f.meldung))) << fehler.toStdString();
        EXPECT_EQ(v->paket.teile, teileVorher) << "a failed fill changes no part";
        SeriendruckHelfer helfer;
        helfer.setVorlage(pfad);
        if (f.art == Vorlagenart::Docx && QByteArray(f.meldung) == "beschädigt") {
            EXPECT_FALSE(helfer.feld_einfuegen(s("Ort")));
        }
        EXPECT_EQ(hash(pfad), vorher);
    }
    // Not a package at all, and a package that is no text document.
    QFile kaputt(dir.filePath(s("kaputt.docx")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("PK\x03\x04 abgeschnitten");
    kaputt.close();
    QString fehler;
    EXPECT_FALSE(vorlageLesen(kaputt.fileName(), fehler));
    EXPECT_TRUE(fehler.contains(s("beschädigt"))) << fehler.toStdString();
    officefile::Paket fremd;
    fremd.setzen(s("xl/workbook.xml"), "<workbook/>");
    ASSERT_TRUE(officefile::paketSchreiben(fremd, dir.filePath(s("tabelle.docx")), fehler));
    EXPECT_FALSE(vorlageLesen(dir.filePath(s("tabelle.docx")), fehler));
    EXPECT_TRUE(fehler.contains(s("kein Textdokument"))) << fehler.toStdString();
}

}  // namespace
}  // namespace mivo::office::documents
