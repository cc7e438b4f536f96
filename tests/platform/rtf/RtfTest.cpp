/*
 * Checks the RTF reader and writer against a table of small texts and one file from LibreOffice. A
 * sample is read into a QTextDocument, compared with the expected plain text and formats, written,
 * read again and compared once more. signature() reduces a document to a comparable string, while
 * formatOf() picks out a single run. Further tests cover a document built in code, malformed texts
 * with their messages, and cut or randomly damaged input.
 */
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

// The vertical bits are masked off first. What is neither centred, right nor justified counts as
// left, so a paragraph without an alignment equals one set to left.
QString alignName(Qt::Alignment a) {
    a &= Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) return QStringLiteral("C");
    if (a & Qt::AlignRight) return QStringLiteral("R");
    if (a & Qt::AlignJustify) return QStringLiteral("J");
    return QStringLiteral("L");
}

// Everything the subset keeps, block by block: alignment, table cell, and each run's text,
// font, size, styles and colour. Two documents with equal signatures look the same.
std::string signature(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line = QStringLiteral("P") + alignName(b.blockFormat().alignment());
        QTextCursor c(b);
        // Position and table size both go into the line, so a lost row or a cell moved to another
        // column changes the signature even when the text stays the same.
        if (QTextTable* t = c.currentTable()) {
            const QTextTableCell cell = t->cellAt(c);
            line += QStringLiteral(" cell %1,%2 of %3x%4").arg(cell.row()).arg(cell.column()).arg(t->rows()).arg(t->columns());
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // A run without a family of its own shows the document's default font.
            const QStringList fam = f.fontFamilies().toStringList().value(0).isEmpty()
                                        ? QStringList{doc.defaultFont().family()}
                                        : f.fontFamilies().toStringList();
            // Only the first family is compared, and any weight from DemiBold up counts as bold.
            // The colour depends on whether the property is set: explicit black gives #000000, no
            // colour gives an empty field, and the two count as different.
            line += QStringLiteral(" {%1|%2|%3|%4%5%6%7|%8}")
                        .arg(it.fragment().text(), fam.value(0), QString::number(f.fontPointSize()))
                        .arg(f.fontWeight() >= QFont::DemiBold ? "b" : "")
                        .arg(f.fontItalic() ? "i" : "")
                        .arg(f.fontUnderline() ? "u" : "")
                        .arg(f.fontStrikeOut() ? "s" : "")
                        .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString());
        }
        out << line;
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

// The format of the run that contains the text; fails the test when none does.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& text, Qt::Alignment* align = nullptr) {
    // The first matching run in document order wins, and the text has to lie within a single run.
    // A search text that crosses a change of format is not found, so choose words that are
    // formatted alike and occur early.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text)) {
                if (align)
                    *align = b.blockFormat().alignment();
                return it.fragment().charFormat();
            }
    // The failure is recorded but does not stop the test. The caller goes on with a default
    // format, and align keeps its former value.
    ADD_FAILURE() << "no run holds " << text.toStdString();
    return {};
}

QByteArray sampleFile(const char* name) {
    QFile f(QStringLiteral(MIVO_RTF_SAMPLES "/") + QLatin1String(name));
    // A file that cannot be opened marks the test as failed and yields empty bytes, which the
    // reader then refuses as no RTF text.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// One row of the table. The plain text ends each paragraph with a line break, the last one too,
// and table cells count as paragraphs. An empty check means that the text comparison is enough.
struct Sample {
    const char* name;
    QByteArray rtf;
    QString plain;
    std::function<void(const QTextDocument&)> check;
};

std::vector<Sample> samples() {
    return {
        {"Absätze", "{\\rtf1\\ansi Erste Zeile\\par Zweite Zeile\\par\n\\par Ohne Abschlu\\'df}",
         QStringLiteral("Erste Zeile\nZweite Zeile\n\nOhne Abschluß\n"), {}},
        {"Zeichenformate",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman{\\*\\panose 0}Times New Roman;}}"
         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\n"
         "Normal {\\b Fett} {\\i Kursiv} {\\ul Unterstrichen}{\\ul\\ulnone  Aus} {\\strike Durch} "
         "{\\f1\\fs36 Gro\\'df} {\\cf1 Rot}{\\cf2\\b\\i Blau}\\b0  Ende\\par}",
         QStringLiteral("Normal Fett Kursiv Unterstrichen Aus Durch Groß RotBlau Ende\n"),
         [](const QTextDocument& d) {
             // The run names no font and no size itself. Arial comes from \deff0, which points to
             // entry 0 of the font table, and 12 points are the RTF default of 24 half-points.
             EXPECT_EQ(formatOf(d, "Normal").fontFamilies().toStringList(), QStringList{"Arial"});
             EXPECT_EQ(formatOf(d, "Normal").fontPointSize(), 12.0);
             EXPECT_EQ(formatOf(d, "Normal").fontWeight(), QFont::Normal);
             EXPECT_EQ(formatOf(d, "Fett").fontWeight(), QFont::Bold);
             EXPECT_TRUE(formatOf(d, "Kursiv").fontItalic());
             EXPECT_TRUE(formatOf(d, "Unterstrichen").fontUnderline());
             EXPECT_FALSE(formatOf(d, "Aus").fontUnderline());
             EXPECT_TRUE(formatOf(d, "Durch").fontStrikeOut());
             EXPECT_EQ(formatOf(d, "Groß").fontFamilies().toStringList(), QStringList{"Times New Roman"});
             // \fs counts half-points, so \fs36 is 18 points.
             EXPECT_EQ(formatOf(d, "Groß").fontPointSize(), 18.0);
             // The colour table begins with a semicolon, which makes entry 0 the automatic colour.
             // \cf1 is therefore red and \cf2 the dark blue.
             EXPECT_EQ(formatOf(d, "Rot").foreground().color(), QColor(255, 0, 0));
             EXPECT_EQ(formatOf(d, "Blau").foreground().color(), QColor(0, 0, 128));
             EXPECT_TRUE(formatOf(d, "Blau").fontItalic());
             // The colours were set inside groups, and a closing brace restores the state from
             // before the group. This run has to carry no colour property at all, not a black one.
             EXPECT_FALSE(formatOf(d, "Ende").hasProperty(QTextFormat::ForegroundBrush));
         }},
        {"Ausrichtung", "{\\rtf1\\ansi\\pard\\qc Mitte\\par\\qr Rechts\\par\\pard Links\\par\\qj Block\\par}",
         QStringLiteral("Mitte\nRechts\nLinks\nBlock\n"),
         [](const QTextDocument& d) {
             Qt::Alignment a;
             // Links gets its L from the \pard before it. Without that reset it would inherit \qr
             // from the paragraph before.
             for (auto [text, want] : {std::pair{"Mitte", "C"}, {"Rechts", "R"}, {"Links", "L"}, {"Block", "J"}}) {
                 formatOf(d, text, &a);
                 EXPECT_EQ(alignName(a), want) << text;
             }
         }},
        {"Sonderzeichen",
         "{\\rtf1\\ansi\\uc1 Preis \\u8364? 10\\'80, \\{\\}\\\\ A\\tab B\\line C\\~D \\uc0\\u8222 x\\ldblquote}",
         QStringLiteral("Preis € 10€, {}\\ A\tB\nC\u00a0D „x“\n"), {}},
        {"Tabelle",
         "{\\rtf1\\ansi Vor der Tabelle\\par\n"
         "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Kopf 1\\cell\\pard\\intbl\\qr {\\b Kopf 2}\\cell\\row\n"
         "\\trowd\\cellx2000\\cellx4000\\pard\\intbl A\\par zweiter Absatz\\cell\\pard\\intbl B\\cell\\row\n"
         "\\pard Nach der Tabelle\\par}",
         QStringLiteral("Vor der Tabelle\nKopf 1\nKopf 2\nA\nzweiter Absatz\nB\nNach der Tabelle\n"),
         [](const QTextDocument& d) {
             QTextCursor c = d.find(QStringLiteral("Kopf 2"));
             ASSERT_NE(c.currentTable(), nullptr);
             EXPECT_EQ(c.currentTable()->rows(), 2);
             EXPECT_EQ(c.currentTable()->columns(), 2);
             EXPECT_EQ(formatOf(d, "Kopf 2").fontWeight(), QFont::Bold);
             // The cell holds two paragraphs, and the block at its first position is only the
             // first of them. A \par inside a cell must not end the cell.
             EXPECT_EQ(c.currentTable()->cellAt(1, 0).firstCursorPosition().block().text(), "A");
             // \pard without a following \intbl leaves the table, so the text behind it belongs to
             // no table.
             EXPECT_EQ(d.find(QStringLiteral("Nach")).currentTable(), nullptr);
         }},
        {"Übersprungenes",
         "{\\rtf1\\ansi{\\*\\generator Irgendwas;}{\\info{\\title Titel}}{\\stylesheet{\\s0 Normal;}}"
         "\\unbekannt123 Text{\\pict\\pngblip 89504e47}{\\*\\bkmkstart x}{\\field{\\*\\fldinst HYPERLINK \"a\"}"
         "{\\fldrslt  Link}}{\\pict\\bin3 }}}} Ende\\par}",
         QStringLiteral("Text Link Ende\n"), {}},
        {"LibreOffice", sampleFile("angebot.rtf"),
         QStringLiteral("Angebot Nr. 4711\nSehr geehrte Damen und Herren, wir bieten Ihnen Stahlträger und Blechteile "
                        "an.\nGültig bis 31.12.: Größe, Maße & Gewicht\nPos.\nMenge\n1\n12 Stück\nMit freundlichen Grüßen\n"),
         [](const QTextDocument& d) {
             Qt::Alignment a;
             // The variable a is reused and each call with &a overwrites it, so every check of the
             // alignment has to follow its own call directly.
             const QTextCharFormat head = formatOf(d, "Angebot Nr. 4711", &a);
             EXPECT_EQ(alignName(a), "C");
             EXPECT_EQ(head.fontWeight(), QFont::Bold);
             EXPECT_EQ(head.fontPointSize(), 16.0);
             EXPECT_EQ(head.fontFamilies().toStringList(), QStringList{"DejaVu Sans"});
             EXPECT_TRUE(formatOf(d, "Stahlträger").fontItalic());
             EXPECT_TRUE(formatOf(d, "Blechteile").fontUnderline());
             EXPECT_EQ(formatOf(d, "Blechteile").fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
             EXPECT_EQ(formatOf(d, "Blechteile").fontPointSize(), 11.0);
             EXPECT_EQ(formatOf(d, "Gültig", &a).foreground().color(), QColor(0xc0, 0, 0));
             EXPECT_EQ(alignName(a), "R");
             QTextCursor c = d.find(QStringLiteral("Menge"));
             ASSERT_NE(c.currentTable(), nullptr);
             EXPECT_EQ(c.currentTable()->rows(), 2);
             EXPECT_EQ(c.currentTable()->columns(), 2);
             EXPECT_EQ(formatOf(d, "Menge").fontWeight(), QFont::Bold);
             formatOf(d, "Mit freundlichen", &a);
             EXPECT_EQ(alignName(a), "J");
         }},
    };
}

// Text and formatting of every sample survive writing and reading again, and the written
// text is stable from the first write on.
TEST(Rtf, SamplesReadAndRoundTrip) {
    for (const Sample& s : samples()) {
        SCOPED_TRACE(s.name);
        QTextDocument first;
        QString error;
        // ASSERT leaves the whole test, so the samples after a refused one are not run. The EXPECT
        // lines let the loop go on.
        ASSERT_TRUE(rtf::readRtf(s.rtf, first, &error)) << error.toStdString();
        EXPECT_EQ(rtf::plainTextOf(first), s.plain);
        if (s.check)
            s.check(first);

        const QByteArray written = rtf::writeRtf(first);
        QTextDocument second;
        ASSERT_TRUE(rtf::readRtf(written, second, &error)) << error.toStdString() << written.toStdString();
        // The signature catches differences that the check of a sample does not ask for. The check
        // runs again on the second document, since both could have lost the same detail.
        EXPECT_EQ(signature(second), signature(first)) << written.toStdString();
        if (s.check)
            s.check(second);
        // Writing the reread document has to give the same bytes, so repeated loading and saving
        // does not change a stored text.
        EXPECT_EQ(rtf::writeRtf(second), written);
    }
}

// A document built in the editor (default font, sizes between half points) comes back alike.
TEST(Rtf, EditorDocumentRoundTrip) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat f;
    // 13.5 points are 27 half-points, an odd number that a writer rounding to whole points would
    // lose.
    f.setFontPointSize(13.5);
    f.setForeground(QColor(10, 20, 30));
    // Braces and the backslash are RTF syntax and need escaping. The emoji lies outside the 16-bit
    // range and takes two UTF-16 units, which have to come back as one character.
    c.insertText(QStringLiteral("Zoll ½ {x} \\ 😀"), f);
    c.insertBlock();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText(QStringLiteral("zentriert"));
    QTextDocument back;
    ASSERT_TRUE(rtf::readRtf(rtf::writeRtf(doc), back));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    EXPECT_EQ(formatOf(back, "Zoll").fontPointSize(), 13.5);
    EXPECT_EQ(formatOf(back, "Zoll").foreground().color(), QColor(10, 20, 30));
    // The run was inserted without a family, so the written RTF has to name the default font of
    // the document for the text to look the same elsewhere.
    EXPECT_EQ(formatOf(back, "Zoll").fontFamilies().toStringList(), QStringList{doc.defaultFont().family()});
    Qt::Alignment a;
    formatOf(back, "zentriert", &a);
    EXPECT_EQ(alignName(a), "C");
}

// Malformed texts give a German message and an empty document, never a crash.
TEST(Rtf, MalformedTextsAreRefusedWithAMessage) {
    // Lowered limits allow short inputs for the last two cases. The long text has 7 + 100 + 1 =
    // 108 bytes against 64. The colour table has four entries against 3, but only 22 bytes, so it
    // is refused for its entries and not for its size.
    rtf::RtfLimits small;
    small.maxBytes = 64;
    small.maxTableEntries = 3;
    // Each row reaches a refusal of its own. In the open group, for example, both the outer brace
    // and the one before \b are unclosed, hence 2 in the message. The 5000 nested groups are
    // balanced, so only their depth can be the reason.
    const struct {
        const char* name;
        QByteArray rtf;
        rtf::RtfLimits limits;
        const char* message;
    } cases[] = {
        {"leer", "", {}, "kein RTF-Text"},
        {"kein RTF", "Nur Text {\\b fett}", {}, "kein RTF-Text"},
        {"offene Gruppe", "{\\rtf1 Text {\\b fett\\par", {}, "es fehlen 2 schließende Klammern"},
        {"abgebrochenes Zeichen", "{\\rtf1 Text \\'4", {}, "mitten in einem Zeichen"},
        {"abgebrochenes Steuerwort", "{\\rtf1 Text \\", {}, "mitten in einem Steuerwort"},
        {"Binärdaten zu kurz", "{\\rtf1 {\\pict\\bin999999 ab}}", {}, "Binärdaten fehlen"},
        {"Steuerwort zu lang", "{\\rtf1 \\" + QByteArray(40, 'a') + " x}", {}, "ungültiges Steuerwort"},
        {"zu tief", "{\\rtf1 " + QByteArray(5000, '{') + "x" + QByteArray(5000, '}') + "}", {}, "zu tief verschachtelt"},
        {"zu groß", "{\\rtf1 " + QByteArray(100, 'x') + "}", small, "zu groß"},
        {"Farbtabelle zu groß", "{\\rtf1{\\colortbl;;;;}}", small, "Farbtabelle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        // The document starts with text, so that the isEmpty() below shows that a refused read
        // clears it and does not merely leave it untouched.
        doc.setPlainText(QStringLiteral("vorher"));
        QString error;
        EXPECT_FALSE(rtf::readRtf(c.rtf, doc, &error, c.limits));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        EXPECT_TRUE(doc.isEmpty());
    }
}

// Every cut and random damage of a real sample either reads or is refused with a message.
TEST(Rtf, DamagedSamplesNeverCrash) {
    const QByteArray sample = sampleFile("angebot.rtf");
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    QRandomGenerator rng(4711);
    int refused = 0;
    // The cuts are 0, 7, 14 and so on, which ends the text inside words, groups and characters
    // alike. Cut 0 is the empty text.
    for (qsizetype cut = 0; cut < sample.size(); cut += 7) {
        QTextDocument doc;
        QString error;
        if (!rtf::readRtf(sample.left(cut), doc, &error)) {
            ++refused;
            EXPECT_FALSE(error.isEmpty());
        }
    }
    EXPECT_GT(refused, 0);
    for (int round = 0; round < 300; ++round) {
        // Each round starts from the intact sample, so damage does not add up. Up to eight bytes
        // change, fewer when a position is drawn twice or the drawn value is the old one.
        QByteArray damaged = sample;
        for (int k = 0; k < 8; ++k)
            damaged[rng.bounded(int(damaged.size()))] = char(rng.bounded(256));
        QTextDocument doc;
        QString error;
        // Either outcome is accepted, as random bytes may hit plain text and leave valid RTF. Only
        // a refusal without a message is wrong.
        if (!rtf::readRtf(damaged, doc, &error)) {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

}  // namespace
