/*
 * Turns text and bytes into the forms a mail header or body may carry. Bodies go through
 * quotedPrintable() or base64Lines(); header values go through encodedWords(), displayName() or
 * mimeParameter(), which choose a plain, quoted or encoded form by the characters in the value
 * and, for encodedWords(), by its length. The functions keep no state between calls and report no
 * errors.
 */
#include "platform/mail/MimeEncoding.h"

#include <QLocale>
#include <QStringList>

namespace mivo::mail {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// c has to be unsigned, as a negative char would give an index outside kHex. The equals sign,
// 0x3D, becomes =3D.
void appendHex(QByteArray& out, unsigned char c) {
    out += '=';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// One logical line (no CR/LF) as quoted-printable with soft breaks.
void encodeLine(QByteArray& out, const QByteArray& line) {
    int col = 0;
    for (int i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const bool last = i == line.size() - 1;
        QByteArray token;
        if ((c == ' ' || c == '\t') && last)
            appendHex(token, c);
        else if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t')
            token += static_cast<char>(c);
        else
            appendHex(token, c);
        // Keep room for the "=" of a soft break unless this token ends the line.
        const int limit = last ? 76 : 75;
        // A token such as =C3 is not split. At column 75 one more plain character still fits if it
        // ends the line (76); otherwise it moves to the next line, because the soft break needs
        // the last column.
        if (col + token.size() > limit) {
            out += "=\r\n";
            col = 0;
        }
        out += token;
        col += token.size();
    }
}

bool isAtomText(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar ch : s) {
        const ushort c = ch.unicode();
        // Must come before the letter test, which would accept umlauts. A dot is not in the list
        // below, so a name with one gets quotes.
        if (c > 126 || c < 32)
            return false;
        if (!(ch.isLetterOrNumber() || c == ' ' || QByteArrayView("!#$%&'*+-/=?^_`{|}~").contains(char(c))))
            return false;
    }
    return !s.startsWith(QLatin1Char(' ')) && !s.endsWith(QLatin1Char(' '));
}

bool isPrintableAscii(const QString& s) {
    for (QChar ch : s)
        if (ch.unicode() < 32 || ch.unicode() > 126)
            return false;
    return true;
}

}  // namespace

QByteArray quotedPrintable(const QByteArray& bytes) {
    QByteArray text = bytes;
    // Pairs go first; otherwise the CR and the LF of one pair would count as two line breaks.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QByteArray out;
    out.reserve(text.size() * 11 / 10 + 16);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        const bool more = end >= 0;
        if (!more)
            end = text.size();
        encodeLine(out, text.mid(start, end - start));
        if (more)
            out += "\r\n";
        start = end + 1;
        if (!more)
            break;
    }
    return out;
}

QByteArray setTextWidth(const QByteArray& text, int width) {
    QByteArray flat = text;
    flat.replace('\r', QByteArray());
    flat.replace('\n', QByteArray());
    QByteArray out;
    for (qsizetype i = 0; i < flat.size(); i += width) {
        out += flat.mid(i, width);
        out += "\r\n";
    }
    return out;
}

// 57 bytes give one line of 76 characters; 58 bytes give 80 characters, so a line of 76 and one of
// 4.
QByteArray base64Lines(const QByteArray& bytes, int width) { return setTextWidth(bytes.toBase64(), width); }

QByteArray encodedWords(const QString& text, int used) {
    // With 9 characters used by the subject header, 67 plain characters still go out as they are.
    // A longer text is encoded even if it is ASCII, because only encoded words are folded here.
    if (isPrintableAscii(text) && used + text.size() <= 76)
        return text.toUtf8();
    // Whole characters per word, each word at most 75 characters: "=?utf-8?B?" + data + "?=".
    QByteArray out;
    QByteArray chunk;
    int lineUsed = used;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        const QByteArray word = "=?utf-8?B?" + chunk.toBase64() + "?=";
        if (!out.isEmpty()) {
            // Readers drop the folding between two encoded words, so no blank is added to the
            // text.
            out += "\r\n ";
            lineUsed = 1;
        }
        out += word;
        lineUsed += word.size();
        chunk.clear();
    };
    // Works on code points so that a surrogate pair is not torn between two words.
    const QList<uint> points = text.toUcs4();
    for (uint cp : points) {
        const QByteArray ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1).toUtf8();
        // 45 bytes encode to 60 base64 characters, 72 with the markers.
        if (chunk.size() + ch.size() > 45)
            flush();
        chunk += ch;
    }
    flush();
    return out;
}

QByteArray displayName(const QString& name, int used) {
    if (isAtomText(name))
        return name.toLatin1();
    if (isPrintableAscii(name)) {
        QString q = name;
        // Backslashes go first, or those added before the quotes would be doubled.
        q.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        q.replace(QLatin1String("\""), QLatin1String("\\\""));
        return '"' + q.toLatin1() + '"';
    }
    return encodedWords(name, used);
}

QByteArray mimeParameter(const char* name, const QString& value) {
    if (isPrintableAscii(value)) {
        QString q = value;
        q.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        q.replace(QLatin1String("\""), QLatin1String("\\\""));
        return QByteArray(name) + "=\"" + q.toLatin1() + '"';
    }
    // Control characters end up here too, so a line break in a file name becomes %0A and can't
    // split the header. A file ä.png is written as %C3%A4.png.
    return QByteArray(name) + "*=utf-8''" + value.toUtf8().toPercentEncoding();
}

QByteArray rfc5322Date(const QDateTime& instant) {
    // Fixed English names, since the header must not follow the system language. Days and months
    // count from 1, hence the - 1 below; the instant has to be valid.
    static const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime utc = instant.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return QStringLiteral("%1, %2 %3 %4 %5 +0000")
        .arg(QLatin1String(days[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.toString(QStringLiteral("HH:mm:ss")))
        .toLatin1();
}

bool holdsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

}  // namespace mivo::mail
