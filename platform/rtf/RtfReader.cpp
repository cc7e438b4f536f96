/*
 * Reads an RTF subset into a QTextDocument in two passes. The parser first walks the bytes once,
 * keeping a stack of group states, and collects text as runs, paragraphs, cells, rows and finally
 * blocks. Only when the outer group has closed properly are these blocks written to the document,
 * so a syntax error found on the way never leaves half a text behind. Errors travel as an internal
 * exception that the public entry point turns into a message.
 */
#include "platform/rtf/RtfReader.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace mivo::rtf {

namespace {

// Windows-1252 between 0x80 and 0x9F; the rest of the code page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte 0x85, for example, takes entry 5 and becomes U+2026; bytes outside 0x80 to 0x9F keep their
// value as the code point.
QChar fromCp1252(uchar c) {
    return c >= 0x80 && c < 0xA0 ? QChar(kCp1252High[c - 0x80]) : QChar(c);
}

// Where characters of the current group go. It is part of the group state, so closing a group
// returns to the destination outside it.
enum class Dest { Text, FontTable, ColorTable, Skip };

// Character formatting in force. The comparison decides whether new text can join the previous
// run, so a new property has to take part in it.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = -1;  // -1: the default font
    // 24 half points are 12 pt, the size used until a text sets another.
    int halfPoints = 24;
    int color = 0;  // 0: automatic
    bool operator==(const CharState&) const = default;
};

struct ParState {
    Qt::Alignment align = Qt::AlignLeft;
    bool inTable = false;
};

// Everything a group inherits and gives back: openGroup saves a whole copy and closeGroup restores
// it. Data that must survive the end of a group belongs in Parser instead.
struct State {
    Dest dest = Dest::Text;
    CharState ch;
    ParState par;
    int uc = 1;
};

struct Run {
    QString text;
    CharState ch;
};
struct Para {
    QList<Run> runs;
    Qt::Alignment align = Qt::AlignLeft;
};
using Cell = QList<Para>;
using Row = QList<Cell>;
// Either a table, using only rows, or a single paragraph, using only para.
struct Block {
    bool table = false;
    Para para;
    QList<Row> rows;
};

// Thrown by Parser::fail and caught in readRtf.
struct Failure {
    QString message;
};

// Good for one text: parse() has to finish before build() is called, and nothing resets the
// collected state for a second run.
class Parser {
public:
    Parser(const QByteArray& in, const RtfLimits& limits) : in_(in), limits_(limits) {}

    void parse();
    void build(QTextDocument& document) const;

private:
    // ASCII only and independent of the locale, as control words need.
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    [[noreturn]] static void fail(const QString& what) { throw Failure{what}; }

    void openGroup();
    bool closeGroup();  // true at the end of the outer group
    void controlWord();
    void controlSymbol(char c);
    void keyword(const QByteArray& word, bool hasParam, int param);
    void character(QChar c);
    void textChar(QChar c);
    void endParagraph();
    void endCell();
    void endRow();
    void flushTable();
    QTextCharFormat charFormat(const CharState& ch) const;
    void writePara(QTextCursor& cursor, const Para& para) const;

    // A reference, so the bytes must outlive the parser.
    const QByteArray& in_;
    RtfLimits limits_;
    qsizetype pos_ = 0;
    State st_;
    QList<State> stack_;
    int pendingSkip_ = 0;

    QHash<int, QString> fonts_;
    int defaultFont_ = 0;
    int fontId_ = 0;
    QString fontName_;
    QList<QColor> colors_;
    // -1 means that the component was not named in the current colour entry.
    int red_ = -1, green_ = -1, blue_ = -1;

    // Text moves up through these stages: runs_ into a paragraph, cell_ into row_, row_ into
    // rows_, and rows_ into one table block. Each stage is emptied as it is handed on.
    QList<Run> runs_;
    Cell cell_;
    Row row_;
    QList<Row> rows_;
    QList<Block> blocks_;
};

// Control characters are dispatched here, and pos_ is moved past each before its handler runs. The
// only successful way out is the brace that closes the outer group; whatever follows it is
// ignored.
void Parser::parse() {
    qsizetype start = 0;
    while (start < in_.size() && QChar::isSpace(uchar(in_[start])))
        ++start;
    if (!in_.mid(start, 5).startsWith("{\\rtf"))
        fail(QStringLiteral("Der Text ist kein RTF-Text (er beginnt nicht mit „{\\rtf“)."));
    pos_ = start;
    while (pos_ < in_.size()) {
        const char c = in_[pos_];
        if (c == '{') {
            ++pos_;
            openGroup();
        } else if (c == '}') {
            ++pos_;
            if (closeGroup()) {
                // Text after the last paragraph mark is a paragraph of its own.
                if (!runs_.isEmpty())
                    endParagraph();
                // Closes a row or table the text left open; both calls do nothing when there is
                // none.
                endRow();
                flushTable();
                return;
            }
        } else if (c == '\\') {
            ++pos_;
            if (pos_ >= in_.size())
                fail(QStringLiteral("Der RTF-Text endet mitten in einem Steuerwort."));
            if (isLetter(in_[pos_]))
                controlWord();
            else
                controlSymbol(in_[pos_++]);
        } else {
            ++pos_;
            // Bare line breaks only wrap the RTF source and are not text.
            if (c != '\r' && c != '\n')
                character(fromCp1252(uchar(c)));
        }
    }
    // Each group still open has one saved state, so the stack size is the number of missing
    // braces.
    fail(QStringLiteral("Der RTF-Text ist unvollständig: es fehlen %1 schließende Klammern.")
             .arg(stack_.size()));
}

// The new group starts with the formatting of the one around it. With maxDepth 128 the 129th
// nested group is refused.
void Parser::openGroup() {
    if (stack_.size() >= limits_.maxDepth)
        fail(QStringLiteral("Der RTF-Text ist zu tief verschachtelt (mehr als %1 Ebenen).")
                 .arg(limits_.maxDepth));
    stack_.append(st_);
    pendingSkip_ = 0;
}

bool Parser::closeGroup() {
    if (stack_.isEmpty())
        fail(QStringLiteral("Der RTF-Text enthält eine schließende Klammer ohne öffnende (Zeichen %1).")
                 .arg(pos_));
    // st_ still belongs to the closing group here and the stack top to the one outside, so this
    // holds only when the font table itself ends. A skipped group inside an entry does not touch
    // the name collected so far.
    if (st_.dest == Dest::FontTable && stack_.last().dest != Dest::FontTable && !fontName_.trimmed().isEmpty()
        && fonts_.size() < limits_.maxTableEntries)
        fonts_.insert(fontId_, fontName_.trimmed());  // last entry without ";"
    if (st_.dest == Dest::FontTable)
        fontName_.clear();
    st_ = stack_.takeLast();
    pendingSkip_ = 0;
    return stack_.isEmpty();
}

// Reads letters, an optional signed number and one delimiting blank. Entered with pos_ on the
// first letter.
void Parser::controlWord() {
    const qsizetype begin = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_])) {
        if (pos_ - begin >= 32)
            fail(QStringLiteral("Der RTF-Text enthält ein ungültiges Steuerwort (Zeichen %1).").arg(begin));
        ++pos_;
    }
    const QByteArray word = in_.mid(begin, pos_ - begin);
    bool hasParam = false;
    bool negative = false;
    qint64 value = 0;
    // A minus sign belongs to the word only if a digit follows; otherwise it stays in the input as
    // text.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    int digits = 0;
    while (pos_ < in_.size() && isDigit(in_[pos_])) {
        hasParam = true;
        // Digits after the tenth are consumed but not counted, so the value cannot overflow 64
        // bits before it is clamped.
        if (++digits <= 10)
            value = value * 10 + (in_[pos_] - '0');
        ++pos_;
    }
    // Just one blank is the delimiter; a second one is text.
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_;
    value = std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647);
    // Has to come before the test for skipped destinations: the raw bytes may contain braces or
    // backslashes that would otherwise be parsed as structure.
    if (word == "bin") {
        // Binary data belongs to a skipped destination (pictures, objects): step over it.
        if (value < 0 || value > in_.size() - pos_)
            fail(QStringLiteral("Der RTF-Text ist unvollständig: Binärdaten fehlen."));
        pos_ += value;
        return;
    }
    if (st_.dest == Dest::Skip)
        return;
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }
    keyword(word, hasParam, int(value));
}

// Handles a backslash followed by a non-letter; pos_ already stands behind that character.
void Parser::controlSymbol(char c) {
    if (c == '\'') {
        if (pos_ + 2 > in_.size())
            fail(QStringLiteral("Der RTF-Text endet mitten in einem Zeichen."));
        bool ok = false;
        const uint byte = QByteArray(in_.constData() + pos_, 2).toUInt(&ok, 16);
        pos_ += 2;
        // Two characters that are not a hex number are consumed without giving any text.
        if (ok)
            character(fromCp1252(uchar(byte)));
        return;
    }
    if (c == '*') {
        // Lasts until the group closes, since the state outside it is restored then.
        st_.dest = Dest::Skip;  // an optional destination this reader does not know
        return;
    }
    if (c == '\\' || c == '{' || c == '}') {
        character(QChar::fromLatin1(c));
        return;
    }
    if (st_.dest == Dest::Skip)
        return;
    switch (c) {
    case '~': character(QChar(0x00A0)); break;
    case '_': character(QChar(0x2011)); break;
    case '\r':
    case '\n':
        // A backslash before a line break means the same as \par.
        if (st_.dest == Dest::Text)
            endParagraph();
        break;
    default: break;  // optional hyphen and formula marks
    }
}

// Applies one control word to the current state. The order of the tests matters: inside the colour
// table only the three components count, and inside the font table \f names the entry being
// defined instead of selecting a font.
void Parser::keyword(const QByteArray& w, bool hasParam, int p) {
    static const QList<QByteArray> kSkipped = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
        "datastore", "fldinst", "shp", "shppict", "nonshppict", "annotation", "atnid", "atnauthor"};
    // Switches are on without a number: \b and \b1 turn bold on, \b0 turns it off.
    const bool on = !hasParam || p != 0;
    if (st_.dest == Dest::ColorTable) {
        if (w == "red") red_ = std::clamp(p, 0, 255);
        else if (w == "green") green_ = std::clamp(p, 0, 255);
        else if (w == "blue") blue_ = std::clamp(p, 0, 255);
        return;
    }
    if (w == "fonttbl") { st_.dest = Dest::FontTable; fontName_.clear(); return; }
    if (w == "colortbl") { st_.dest = Dest::ColorTable; red_ = green_ = blue_ = -1; return; }
    if (kSkipped.contains(w)) { st_.dest = Dest::Skip; return; }
    if (st_.dest == Dest::FontTable) {
        if (w == "f") { fontId_ = p; fontName_.clear(); }
        return;
    }
    if (w == "deff") defaultFont_ = p;
    else if (w == "par") endParagraph();
    else if (w == "line") character(QChar::LineSeparator);
    else if (w == "tab") character(QLatin1Char('\t'));
    else if (w == "pard") st_.par = ParState{};
    else if (w == "ql") st_.par.align = Qt::AlignLeft;
    else if (w == "qc") st_.par.align = Qt::AlignHCenter;
    else if (w == "qr") st_.par.align = Qt::AlignRight;
    else if (w == "qj") st_.par.align = Qt::AlignJustify;
    else if (w == "intbl") st_.par.inTable = true;
    else if (w == "cell") endCell();
    else if (w == "row") endRow();
    else if (w == "plain") st_.ch = CharState{};
    else if (w == "b") st_.ch.bold = on;
    else if (w == "i") st_.ch.italic = on;
    else if (w == "strike") st_.ch.strike = on;
    else if (w == "ulnone") st_.ch.underline = false;
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth" || w == "ulwave")
        st_.ch.underline = on;
    else if (w == "f") st_.ch.font = p;
    else if (w == "fs") st_.ch.halfPoints = p > 0 ? std::clamp(p, 2, 3276) : 24;
    else if (w == "cf") st_.ch.color = std::max(p, 0);
    else if (w == "uc") st_.uc = std::clamp(p, 0, 10);
    else if (w == "u") {
        // The number is a signed 16-bit UTF-16 unit: -10179 + 65536 = 55357, which is 0xD83D. A
        // character beyond the basic plane arrives as two such words.
        character(QChar(char16_t(p < 0 ? p + 65536 : p)));
        // Set only after the character is stored, because character() would otherwise drop that
        // one as fallback.
        pendingSkip_ = st_.uc;
    }
    else if (w == "emdash") character(QChar(0x2014));
    else if (w == "endash") character(QChar(0x2013));
    else if (w == "bullet") character(QChar(0x2022));
    else if (w == "lquote") character(QChar(0x2018));
    else if (w == "rquote") character(QChar(0x2019));
    else if (w == "ldblquote") character(QChar(0x201C));
    else if (w == "rdblquote") character(QChar(0x201D));
    else if (w == "emspace" || w == "enspace") character(QLatin1Char(' '));
}

// All characters pass through here, whether written plainly, as hex or as a control word, so
// skipping and fallback counting apply to them alike.
void Parser::character(QChar c) {
    if (st_.dest == Dest::Skip)
        return;
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }
    switch (st_.dest) {
    case Dest::FontTable:
        // The semicolon ends an entry. Fonts past the limit are ignored, and text using them falls
        // back to the default font.
        if (c == QLatin1Char(';')) {
            if (fonts_.size() < limits_.maxTableEntries)
                fonts_.insert(fontId_, fontName_.trimmed());
            fontName_.clear();
        } else if (fontName_.size() < 256) {
            // A name stops growing at 256 characters, so a missing semicolon cannot collect the
            // rest of the text.
            fontName_ += c;
        }
        return;
    case Dest::ColorTable:
        if (c == QLatin1Char(';')) {
            // Colours are numbered by position, so every entry is appended, including empty ones.
            if (colors_.size() >= limits_.maxTableEntries)
                fail(QStringLiteral("Die Farbtabelle des RTF-Textes ist zu groß."));
            // An entry without components becomes an invalid colour, which charFormat leaves
            // unset; one with only \red255 becomes 255, 0, 0.
            colors_.append(red_ < 0 && green_ < 0 && blue_ < 0
                               ? QColor()
                               : QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0)));
            red_ = green_ = blue_ = -1;
        }
        return;
    case Dest::Skip: return;
    case Dest::Text: textChar(c); return;
    }
}

// Extends the last run while the formatting is equal, so {\b a}{\b b} gives one run "ab".
void Parser::textChar(QChar c) {
    if (!runs_.isEmpty() && runs_.last().ch == st_.ch)
        runs_.last().text += c;
    else
        runs_.append(Run{QString(c), st_.ch});
}

// Without collected text this still yields an empty paragraph, which keeps blank lines.
void Parser::endParagraph() {
    Para para{std::exchange(runs_, {}), st_.par.align};
    if (st_.par.inTable) {
        cell_.append(para);
        return;
    }
    // A paragraph outside a table ends the table before it, and the table has to enter blocks_
    // first to keep the order of the text.
    endRow();
    flushTable();
    blocks_.append(Block{false, para, {}});
}

// The text before \cell is the cell's last paragraph, so even an empty cell holds one and keeps
// its column.
void Parser::endCell() {
    cell_.append(Para{std::exchange(runs_, {}), st_.par.align});
    row_.append(std::exchange(cell_, {}));
}

// Also takes a cell that was not ended by \cell. Empty rows are never stored, so repeated calls do
// no harm.
void Parser::endRow() {
    if (!cell_.isEmpty())
        row_.append(std::exchange(cell_, {}));
    if (!row_.isEmpty())
        rows_.append(std::exchange(row_, {}));
}

// Consecutive rows end up in one table block.
void Parser::flushTable() {
    if (!rows_.isEmpty())
        blocks_.append(Block{true, {}, std::exchange(rows_, {})});
}

QTextCharFormat Parser::charFormat(const CharState& ch) const {
    QTextCharFormat f;
    // An unset or undefined font number falls back to the one given by \deff.
    const int font = ch.font >= 0 && fonts_.contains(ch.font) ? ch.font : defaultFont_;
    if (fonts_.contains(font) && !fonts_.value(font).isEmpty())
        f.setFontFamilies(QStringList{fonts_.value(font)});
    f.setFontPointSize(ch.halfPoints / 2.0);
    f.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(ch.italic);
    f.setFontUnderline(ch.underline);
    f.setFontStrikeOut(ch.strike);
    // Colour 0, numbers past the table and invalid entries leave the foreground to the document's
    // default.
    if (ch.color > 0 && ch.color < colors_.size() && colors_[ch.color].isValid())
        f.setForeground(colors_[ch.color]);
    return f;
}

// Writes into the block the cursor stands in; the caller must have created it.
void Parser::writePara(QTextCursor& cursor, const Para& para) const {
    QTextBlockFormat bf = cursor.blockFormat();
    bf.setAlignment(para.align);
    cursor.setBlockFormat(bf);
    for (const Run& run : para.runs)
        cursor.insertText(run.text, charFormat(run.ch));
}

void Parser::build(QTextDocument& document) const {
    QTextCursor cursor(&document);
    bool fresh = true;  // the cursor stands in an empty block nothing was written to
    for (const Block& block : blocks_) {
        // A table goes after the paragraph the cursor stands in (Qt keeps a block before it).
        if (!fresh && !block.table)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (!block.table) {
            writePara(cursor, block.para);
            fresh = false;
            continue;
        }
        // The widest row sets the column count: rows of two and three cells make three columns,
        // and the last cell of the shorter row stays empty.
        qsizetype columns = 0;
        for (const Row& row : block.rows)
            columns = std::max(columns, row.size());
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setCellPadding(2);
        tf.setCellSpacing(0);
        QTextTable* table = cursor.insertTable(int(block.rows.size()), int(columns), tf);
        for (int r = 0; r < block.rows.size(); ++r) {
            for (int c = 0; c < block.rows[r].size(); ++c) {
                QTextCursor cc = table->cellAt(r, c).firstCursorPosition();
                const Cell& cell = block.rows[r][c];
                for (int k = 0; k < cell.size(); ++k) {
                    // A new table cell already has one block, so only the second and later
                    // paragraphs insert one.
                    if (k > 0)
                        cc.insertBlock(QTextBlockFormat(), QTextCharFormat());
                    writePara(cc, cell[k]);
                }
            }
        }
        // Leaves the table for the empty block Qt keeps behind it; the next paragraph uses that
        // block instead of adding a blank line.
        cursor.movePosition(QTextCursor::End);
        fresh = true;
    }
}

}  // namespace

// Makes the same test as parse(), so a true result says nothing about the rest of the text.
bool looksLikeRtf(const QByteArray& text) {
    qsizetype i = 0;
    while (i < text.size() && QChar::isSpace(uchar(text[i])))
        ++i;
    return text.mid(i, 5) == "{\\rtf";
}

bool readRtf(const QByteArray& rtf, QTextDocument& document, QString* error, const RtfLimits& limits) {
    document.clear();
    // Checked before any parsing, so an oversized text costs no further work.
    if (rtf.size() > limits.maxBytes) {
        if (error)
            *error = QStringLiteral("Der RTF-Text ist zu groß (%1 Bytes, erlaubt sind %2).")
                         .arg(rtf.size())
                         .arg(limits.maxBytes);
        return false;
    }
    Parser parser(rtf, limits);
    try {
        parser.parse();
    } catch (const Failure& f) {
        if (error)
            *error = f.message;
        return false;
    }
    // Reached only after a complete parse; until here the document is just cleared.
    parser.build(document);
    if (error)
        error->clear();
    return true;
}

}  // namespace mivo::rtf
