/*
 * Turns the raw bytes of a mail into a MailNachricht: the header block is split from the body,
 * header text is decoded, and the body is walked to fill the text, the HTML and the attachments. A
 * multipart body is cut at its boundary lines and each piece goes through the same split and walk
 * again, so nested parts end up in one flat result. Parsing itself reports no errors; only opening
 * the file can fail.
 */
#include "masters/MailNachricht.h"

#include "platform/ini/Cp1252.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace mivo::masters {

namespace {

// An empty charset counts as UTF-8, and so does a name that QStringDecoder does not know, so a
// mail with an odd charset still gives text.
QString dekodieren(const QByteArray& bytes, const QString& zeichensatz) {
    const QString z = zeichensatz.trimmed().toLower();
    if (z == u"windows-1252" || z == u"cp1252")
        return ini::decodeCp1252(bytes);
    if (z == u"iso-8859-1" || z == u"latin1" || z == u"us-ascii" || z == u"iso-8859-15")
        return QString::fromLatin1(bytes);
    if (z.isEmpty() || z == u"utf-8" || z == u"utf8")
        return QString::fromUtf8(bytes);
    QStringDecoder d(z.toLatin1().constData());
    return d.isValid() ? d.decode(bytes) : QString::fromUtf8(bytes);
}

// With kopfzeile set, "_" stands for a blank, as in the Q encoding of headers; in a body it is an
// ordinary character. "=C3=BC" gives the two bytes C3 BC, which become "ü" only when the caller
// decodes them with the charset.
QByteArray quotedPrintable(const QByteArray& in, bool kopfzeile) {
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '=' && i + 1 < in.size() && (in.at(i + 1) == '\n' || in.at(i + 1) == '\r')) {
            // Skips two characters for CR LF and one for a lone LF or CR; the loop's own step
            // passes the "=".
            i += (in.at(i + 1) == '\r' && i + 2 < in.size() && in.at(i + 2) == '\n') ? 2 : 1;  // soft line break
        } else if (c == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(v);
                i += 2;
            } else {
                // Not a hex number: the "=" stays as text and the characters after it are read
                // normally.
                out += c;
            }
        } else if (c == '_' && kopfzeile) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Encoded words of a header ("=?utf-8?B?...?="); blanks between two of them go.
QString kopfText(const QByteArray& roh) {
    // The last group takes the blanks after a word only when another "=?" follows; a blank before
    // plain text stays.
    static const QRegularExpression wort(QStringLiteral("=\\?([^?]+)\\?([bBqQ])\\?([^?]*)\\?=(\\s+(?==\\?))?"));
    // Latin-1 maps each byte to one character, so toLatin1() below gives back the exact bytes.
    const QString text = QString::fromLatin1(roh);
    QString out;
    int pos = 0;
    auto it = wort.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(pos, m.capturedStart() - pos);
        const QByteArray daten = m.captured(3).toLatin1();
        const QByteArray bytes = m.captured(2).toUpper() == u"B" ? QByteArray::fromBase64(daten) : quotedPrintable(daten, true);
        out += dekodieren(bytes, m.captured(1));
        pos = int(m.capturedEnd());
    }
    out += text.mid(pos);
    // Unencoded 8-bit headers are mostly UTF-8.
    if (out == text && !QString::fromUtf8(roh).contains(QChar::ReplacementCharacter))
        return QString::fromUtf8(roh).trimmed();
    // An unencoded header that is not valid UTF-8 leaves here in its Latin-1 reading.
    return out.trimmed();
}

struct Teil {
    QHash<QString, QByteArray> kopf;  // names in lower case, continuation lines joined
    QByteArray rumpf;
};

// Splits at the first empty line. Without one, all bytes count as header and the body stays empty.
Teil teilen(const QByteArray& bytes) {
    Teil t;
    int ende = bytes.indexOf("\r\n\r\n");
    int abstand = 4;
    const int lf = bytes.indexOf("\n\n");
    // The earlier kind of empty line wins, so a header with bare LF is not cut at a CR LF pair
    // further down in the body.
    if (ende < 0 || (lf >= 0 && lf < ende)) {
        ende = lf;
        abstand = 2;
    }
    const QByteArray kopf = ende < 0 ? bytes : bytes.left(ende);
    t.rumpf = ende < 0 ? QByteArray() : bytes.mid(ende + abstand);
    QString name;
    for (QByteArray zeile : kopf.split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (!zeile.isEmpty() && (zeile.at(0) == ' ' || zeile.at(0) == '\t')) {
            // The name is empty before the first header and after a repeated one, whose
            // continuation lines must not be joined to the value already kept.
            if (!name.isEmpty())
                t.kopf[name] += ' ' + zeile.trimmed();
            continue;
        }
        const int doppelpunkt = zeile.indexOf(':');
        if (doppelpunkt <= 0)
            continue;
        name = QString::fromLatin1(zeile.left(doppelpunkt)).trimmed().toLower();
        if (!t.kopf.contains(name))
            t.kopf.insert(name, zeile.mid(doppelpunkt + 1).trimmed());
        else
            name.clear();  // a repeated header keeps its first value
    }
    return t;
}

// The value before the first ";" and the parameters after it (names in lower case).
QString hauptwert(const QByteArray& kopf) { return QString::fromLatin1(kopf.split(';').value(0)).trimmed().toLower(); }

// `name` must be lower case, since only the keys found are lowered. A plain parameter returns at
// once; the extended "name*" form counts only when there is no plain one, whichever comes first.
QString parameter(const QByteArray& kopf, const QString& name) {
    static const QRegularExpression p(QStringLiteral(";\\s*([^=;\\s]+)\\s*=\\s*(\"([^\"]*)\"|[^;]*)"));
    auto it = p.globalMatch(QString::fromLatin1(kopf));
    QString erweitert;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1).toLower();
        // Group 3 is null for an unquoted value but merely empty for a quoted empty one, which
        // therefore stays empty instead of becoming two quote characters.
        const QString wert = m.captured(3).isNull() ? m.captured(2).trimmed() : m.captured(3);
        if (key == name)
            return kopfText(wert.toLatin1());
        if (key == name + u'*') {  // RFC 2231: charset''percent-encoded
            const int a = wert.indexOf(QStringLiteral("''"));
            // For utf-8''%C3%BCber.pdf, a is 5, the charset is "utf-8" and mid(7) is the rest. The
            // escapes are turned into bytes before the charset is applied, because C3 BC is "ü"
            // only as a pair.
            erweitert = dekodieren(QByteArray::fromPercentEncoding(wert.mid(a + 2).toLatin1()), a > 0 ? wert.left(a) : QString());
        }
    }
    return erweitert;
}

QByteArray rumpfDekodiert(const Teil& t) {
    const QString art = hauptwert(t.kopf.value(QStringLiteral("content-transfer-encoding")));
    if (art == u"base64")
        return QByteArray::fromBase64(t.rumpf);
    if (art == u"quoted-printable")
        return quotedPrintable(t.rumpf, false);
    // 7bit, 8bit, binary and unknown encodings: the bytes are taken as they stand.
    return t.rumpf;
}

// Adds one part to m and calls itself for the pieces of a multipart. The order of the parts
// matters: the first non-empty plain text and the first non-empty HTML become the bodies, and
// later nameless ones are dropped.
void sammeln(const Teil& t, MailNachricht& m) {
    const QByteArray typKopf = t.kopf.value(QStringLiteral("content-type"));
    const QString typ = typKopf.isEmpty() ? QStringLiteral("text/plain") : hauptwert(typKopf);
    if (typ.startsWith(u"multipart/")) {
        const QByteArray grenze = "--" + parameter(typKopf, QStringLiteral("boundary")).toLatin1();
        // Only the two dashes: without a boundary there is nothing to cut at, and the part adds
        // nothing to m.
        if (grenze.size() <= 2)
            return;
        QList<QByteArray> stuecke = t.rumpf.split('\n');
        QByteArray aktuell;
        // True from an opening boundary line to the next boundary; text before the first one and
        // after the closing one is ignored.
        bool drin = false;
        for (QByteArray zeile : stuecke) {
            // The comparison ignores the CR, but zeile keeps it, so the part's content is put
            // together with its own line breaks.
            QByteArray ohne = zeile.endsWith('\r') ? zeile.left(zeile.size() - 1) : zeile;
            if (ohne == grenze || ohne == grenze + "--") {
                if (drin) {
                    // The line break before a boundary belongs to the boundary: "abc\r\n" in front
                    // of it gives the part "abc".
                    if (aktuell.endsWith("\r\n"))
                        aktuell.chop(2);
                    else if (aktuell.endsWith('\n'))
                        aktuell.chop(1);
                    sammeln(teilen(aktuell), m);
                }
                aktuell.clear();
                drin = ohne == grenze;
                continue;
            }
            if (drin)
                aktuell += zeile + '\n';
        }
        return;
    }
    const QByteArray anordnung = t.kopf.value(QStringLiteral("content-disposition"));
    QString name = parameter(anordnung, QStringLiteral("filename"));
    if (name.isEmpty())
        name = parameter(typKopf, QStringLiteral("name"));
    // A file name alone makes a text part an attachment. Parts that are not text go here too,
    // including a message/rfc822 part, which is kept whole and not opened.
    if (hauptwert(anordnung) == u"attachment" || !name.isEmpty() || !typ.startsWith(u"text/")) {
        if (name.isEmpty())
            name = QStringLiteral("Anhang");
        m.anhaenge.push_back({name, rumpfDekodiert(t)});
        return;
    }
    if (typ == u"text/plain" && m.text.isEmpty())
        m.text = dekodieren(rumpfDekodiert(t), parameter(typKopf, QStringLiteral("charset")));
    else if (typ == u"text/html" && m.html.isEmpty())
        m.html = dekodieren(rumpfDekodiert(t), parameter(typKopf, QStringLiteral("charset")));
}

}  // namespace

// Missing headers leave their fields empty, and a date that does not parse leaves empfangen
// invalid.
MailNachricht mailAusBytes(const QByteArray& bytes) {
    const Teil t = teilen(bytes);
    MailNachricht m;
    m.betreff = kopfText(t.kopf.value(QStringLiteral("subject")));
    const QString von = kopfText(t.kopf.value(QStringLiteral("from")));
    static const QRegularExpression spitz(QStringLiteral("^(.*)<([^>]*)>\\s*$"));
    if (const QRegularExpressionMatch mm = spitz.match(von); mm.hasMatch()) {
        m.absenderAdresse = mm.captured(2).trimmed();
        QString name = mm.captured(1).trimmed();
        // The size test keeps a lone quote character, which both starts and ends the name, from
        // being taken for a pair.
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        m.absenderName = name.isEmpty() ? m.absenderAdresse : name;
    } else {
        // Without angle brackets the whole header serves as the name, and as the address only when
        // it contains an "@".
        m.absenderAdresse = von.contains(u'@') ? von : QString();
        m.absenderName = von;
    }
    m.empfaenger = kopfText(t.kopf.value(QStringLiteral("to")));
    m.empfangen = QDateTime::fromString(QString::fromLatin1(t.kopf.value(QStringLiteral("date"))).trimmed(), Qt::RFC2822Date);
    sammeln(t, m);
    return m;
}

std::optional<MailNachricht> mailLesen(const QString& datei, QString* fehler) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Mail %1 lässt sich nicht lesen: %2").arg(datei, f.errorString());
        return std::nullopt;
    }
    // An empty file is no error: it gives a message with empty fields.
    return mailAusBytes(f.readAll());
}

}  // namespace mivo::masters
