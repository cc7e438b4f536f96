/*
 * Turns a QTextDocument into RTF bytes or into plain text. For RTF the document's frames, tables
 * and blocks are walked first, which fills the body and, along the way, the lists of fonts and
 * colours in use. The header with both tables is put together afterwards and placed in front of
 * the body. All output is ASCII, with other characters written as Unicode escapes.
 */
#include "platform/rtf/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace mivo::rtf {

namespace {

// Usable text width of an A4 page with 2 cm margins, in twips: the table columns share it.
constexpr int kTextWidthTwips = 9638;

// Meant for one run() per object, since the lists and the body are not reset. The document is held
// by reference and must outlive it.
class Writer {
public:
    explicit Writer(const QTextDocument& document) : doc_(document) {}
    QByteArray run();

private:
    void frame(const QTextFrame* frame);
    void table(const QTextTable* table);
    void block(const QTextBlock& block, bool inTable, const char* terminator);
    void text(const QString& text);
    int fontIndex(const QTextCharFormat& format);
    int colorIndex(const QTextCharFormat& format);

    const QTextDocument& doc_;
    // The position in the list is the number written after \f.
    QStringList fonts_;
    // The position plus one is the number written after \cf.
    QList<QColor> colors_;
    QByteArray body_;
};

QByteArray Writer::run() {
    // The default font has to be the first entry, because the header names \f0 as the default.
    fonts_.append(doc_.defaultFont().family());
    // Must run before the header is built: only then are all fonts and colours known.
    frame(doc_.rootFrame());
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
        QString name = fonts_[i];
        // A semicolon would end the font entry early.
        name.remove(QLatin1Char(';'));
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        // text() appends to body_, so the finished body is set aside while a font name is escaped
        // and put back right after.
        const QByteArray saved = std::exchange(body_, {});
        text(name);
        out += std::exchange(body_, saved) + ";}";
    }
    // The leading semicolon is the empty entry 0, the automatic colour, so the first listed colour
    // is number 1.
    out += "}\n{\\colortbl;";
    for (const QColor& c : colors_)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
               + QByteArray::number(c.blue()) + ";";
    out += "}\n";
    out += body_;
    out += "}\n";
    return out;
}

// Child frames other than tables are written in place, their blocks becoming ordinary paragraphs.
void Writer::frame(const QTextFrame* f) {
    for (auto it = f->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* t = qobject_cast<const QTextTable*>(child))
                table(t);
            else
                frame(child);
        } else {
            block(it.currentBlock(), false, "\\par");
        }
    }
}

void Writer::table(const QTextTable* t) {
    const int columns = t->columns();
    for (int r = 0; r < t->rows(); ++r) {
        body_ += "\\trowd\\trgaph70";
        // \cellx gives the right edge of a cell, not its width: three columns end at 3212, 6425
        // and 9638. Multiplying before dividing makes the last edge exact.
        for (int c = 0; c < columns; ++c)
            body_ += "\\cellx" + QByteArray::number(kTextWidthTwips * (c + 1) / columns);
        body_ += "\n";
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            // For a covered position Qt returns the spanning cell, whose own row or column
            // differs. An empty cell is written so that every row has as many cells as edges.
            if (cell.row() != r || cell.column() != c) {
                body_ += "\\pard\\intbl\\cell\n";  // covered by a spanning cell
                continue;
            }
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                // Looks one step ahead, as the last block of a cell ends with \cell and the
                // earlier ones with \par.
                auto next = it;
                ++next;
                if (!it.currentFrame())
                    block(it.currentBlock(), true, next.atEnd() ? "\\cell" : "\\par");
            }
        }
        body_ += "\\row\n";
    }
}

void Writer::block(const QTextBlock& b, bool inTable, const char* terminator) {
    // Resets the paragraph properties, which would otherwise carry over from the paragraph before.
    body_ += "\\pard";
    if (inTable)
        body_ += "\\intbl";
    const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        body_ += "\\qc";
    else if (a & Qt::AlignRight)
        body_ += "\\qr";
    else if (a & Qt::AlignJustify)
        body_ += "\\qj";
    else
        body_ += "\\ql";
    body_ += "\n";
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const QTextCharFormat f = frag.charFormat();
        // A fragment without its own point size uses the document's default.
        const double points = f.fontPointSize() > 0 ? f.fontPointSize() : doc_.defaultFont().pointSizeF();
        // Each fragment is a group starting from \plain, so its formatting cannot leak into the
        // next. Sizes are half points: 10.5 pt becomes \fs21.
        body_ += "{\\plain\\f" + QByteArray::number(fontIndex(f)) + "\\fs"
                 + QByteArray::number(qRound(points * 2));
        // RTF bold is on or off, so weights from DemiBold up count as bold.
        if (f.fontWeight() >= QFont::DemiBold)
            body_ += "\\b";
        if (f.fontItalic())
            body_ += "\\i";
        if (f.fontUnderline())
            body_ += "\\ul";
        if (f.fontStrikeOut())
            body_ += "\\strike";
        if (const int color = colorIndex(f))
            body_ += "\\cf" + QByteArray::number(color);
        // Ends the last control word; without it, text starting with a digit would be read as that
        // word's number.
        body_ += " ";
        text(frag.text());
        body_ += "}";
    }
    body_ += terminator;
    body_ += "\n";
}

void Writer::text(const QString& s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            body_ += '\\';
            body_ += char(u);
        } else if (u == '\t') {
            // The blank delimits the control word and is not part of the text; \~ below is a
            // control symbol and needs none.
            body_ += "\\tab ";
        } else if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == '\n') {
            body_ += "\\line ";
        } else if (u == 0x00A0) {
            body_ += "\\~";
        } else if (u < 0x20) {
            // Other control characters are dropped.
            continue;
        } else if (u < 0x80) {
            body_ += char(u);
        } else {
            body_ += "\\u" + QByteArray::number(int(qint16(u))) + "?";
        }
    }
}

// Returns the number of the first family, adding it on first use; without a family the default
// font's is taken.
int Writer::fontIndex(const QTextCharFormat& f) {
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = !families.isEmpty() && !families.first().isEmpty() ? families.first()
                                                                               : doc_.defaultFont().family();
    qsizetype i = fonts_.indexOf(family);
    if (i < 0) {
        fonts_.append(family);
        i = fonts_.size() - 1;
    }
    return int(i);
}

int Writer::colorIndex(const QTextCharFormat& f) {
    if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
        return 0;
    // Colours compare equal only in the same colour model, so converting to RGB avoids duplicate
    // entries.
    const QColor c = f.foreground().color().toRgb();
    qsizetype i = colors_.indexOf(c);
    if (i < 0) {
        colors_.append(c);
        i = colors_.size() - 1;
    }
    return int(i) + 1;  // entry 0 is the automatic colour
}

}  // namespace

QByteArray writeRtf(const QTextDocument& document) {
    return Writer(document).run();
}

QString plainTextOf(const QTextDocument& document) {
    // Without this an empty document would give a single line feed.
    if (document.isEmpty())
        return {};
    QString out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        QString line = b.text();
        // A line break inside a paragraph becomes an ordinary one, and each block, the last
        // included, ends with a line feed: blocks "a" and "b" give "a\nb\n".
        line.replace(QChar::LineSeparator, QLatin1Char('\n'));
        out += line + QLatin1Char('\n');
    }
    return out;
}

}  // namespace mivo::rtf
