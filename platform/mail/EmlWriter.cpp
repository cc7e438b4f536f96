/*
 * Builds a mail as one MIME message. setHtmlText() looks for pictures in the HTML, gives each
 * distinct reference a content id and turns it into a cid: link; erstellen() later fetches those
 * pictures through abrufen, encodes bodies and files, chooses the boundaries and joins everything.
 * Both work on bilder_ and htmlText_, so the HTML has to be set before the message is built. A
 * line break in a checked header field stops the build, while a picture or attachment that can't
 * be read is left out with a notice.
 */
#include "platform/mail/EmlWriter.h"

#include "platform/mail/MimeEncoding.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>

namespace mivo::mail {

namespace {

// Up to ten base-36 characters; a small random number has fewer digits, so callers can't rely on
// the length.
QString zufallsname() {
    return QString::number(QRandomGenerator::global()->generate64(), 36).left(10);
}

QString dateiname(const QString& pfad) {
    const qsizetype cut = std::max(pfad.lastIndexOf(QLatin1Char('/')), pfad.lastIndexOf(QLatin1Char('\\')));
    QString name = pfad.mid(cut + 1);
    const qsizetype query = name.indexOf(QLatin1Char('?'));
    return query >= 0 ? name.left(query) : name;
}

QString bereinigt(QString ref) {
    ref.remove(QLatin1Char('\r'));
    ref.remove(QLatin1Char('\n'));
    ref.remove(QLatin1Char('\t'));
    return ref.trimmed();
}

// Where a reference stands in the HTML (the value only, without quotes) and the prefix of its
// content id.
struct Fundstelle {
    qsizetype start;
    // Length of the raw value, before bereinigt(), so that the replacement also covers stray
    // breaks and blanks.
    qsizetype laenge;
    // H for a background attribute, B for an img source, U for a CSS url(); it becomes the first
    // letter of the content id.
    QChar art;
};

// The hits come grouped by pattern, not in document order, which is why setHtmlText() sorts them.
QList<Fundstelle> fundstellen(const QString& html) {
    static const QRegularExpression background(
        QStringLiteral(R"re(\bbackground\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    // The blank required before src keeps attributes such as data-src from matching.
    static const QRegularExpression img(
        QStringLiteral(R"re(<img\b[^>]*?\ssrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression url(QStringLiteral(R"re(\burl\(\s*(?:"([^"]*)"|'([^']*)'|([^)\s"']*))\s*\))re"),
                                        QRegularExpression::CaseInsensitiveOption);
    QList<Fundstelle> out;
    auto sammeln = [&](const QRegularExpression& re, QChar art) {
        auto it = re.globalMatch(html);
        while (it.hasNext()) {
            const auto m = it.next();
            // The three groups stand for a double-quoted, single-quoted or bare value; one takes
            // part in a match and the others report a start of -1. An empty quoted value still has
            // a start, so it is listed with length 0 and dropped later.
            for (int g = 1; g <= 3; ++g)
                if (m.capturedStart(g) >= 0) {
                    out.append({m.capturedStart(g), m.capturedLength(g), art});
                    break;
                }
        }
    };
    sammeln(background, QLatin1Char('H'));
    sammeln(img, QLatin1Char('B'));
    sammeln(url, QLatin1Char('U'));
    return out;
}

QByteArray bildTyp(const QString& fname) {
    const QString ext = QFileInfo(fname).suffix().toLower();
    static const QHash<QString, QByteArray> typen = {
        {QStringLiteral("png"), "image/png"},   {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"}, {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("bmp"), "image/bmp"},   {QStringLiteral("svg"), "image/svg+xml"},
        {QStringLiteral("webp"), "image/webp"}};
    return typen.value(ext, "application/octet-stream");
}

// Write callback for libcurl, which may call it several times per download; user is the QByteArray
// set as CURLOPT_WRITEDATA. Returning a count other than size * n would make libcurl abort the
// transfer.
size_t sammle(char* ptr, size_t size, size_t n, void* user) {
    static_cast<QByteArray*>(user)->append(ptr, static_cast<qsizetype>(size * n));
    return size * n;
}

bool kommtVor(const QList<QByteArray>& teile, const QByteArray& grenze) {
    return std::any_of(teile.begin(), teile.end(), [&](const QByteArray& t) { return t.contains(grenze); });
}

// Draws names until one occurs in no body. A clash is unlikely, as quoted-printable puts a hex
// digit or a line end after an equals sign, not an underscore.
QByteArray neueGrenze(const QList<QByteArray>& teile) {
    for (;;) {
        const QByteArray g = "=_mivo_" + zufallsname().toLatin1() + zufallsname().toLatin1();
        if (!kommtVor(teile, "--" + g))
            return g;
    }
}

QString zeilenumbruchFehler(const EmlWriter& w) {
    const std::pair<const QString*, const char*> felder[] = {
        {&w.subject, "Der Betreff"},          {&w.toEmail, "Die Empfängeradresse"},
        {&w.fromEmail, "Die Absenderadresse"}, {&w.from, "Der Absendername"},
        {&w.priority, "Die Priorität"},        {&w.importance, "Die Wichtigkeit"},
        {&w.messageId, "Die Nachrichtenkennung"}};
    for (const auto& [wert, name] : felder)
        if (holdsLineBreak(*wert))
            return QStringLiteral("%1 enthält einen Zeilenumbruch; die Mail wird nicht erstellt.")
                .arg(QString::fromUtf8(name));
    return {};
}

struct Teil {
    // Complete header lines, each ended by CR LF, without the blank line that must follow them;
    // erstellen() adds that one.
    QByteArray kopf;
    QByteArray rumpf;
};

}  // namespace

EmlWriter::EmlWriter() : abrufen(&EmlWriter::standardAbruf) {}

EmlAbruf EmlWriter::standardAbruf(const QString& reference) {
    const QUrl u(reference);
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        EmlAbruf r;
        CURL* c = curl_easy_init();
        if (!c)
            return {{}, QStringLiteral("Download nicht möglich")};
        const QByteArray adresse = reference.toUtf8();
        curl_easy_setopt(c, CURLOPT_URL, adresse.constData());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &sammle);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.daten);
        // Redirects are followed, and a status of 400 or above counts as a failure; otherwise the
        // server's error page would be stored as the picture.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        const CURLcode rc = curl_easy_perform(c);
        // Freed before the result is checked, so that success and failure both release the handle.
        // Bytes received before a failure are dropped with r.
        curl_easy_cleanup(c);
        if (rc != CURLE_OK)
            return {{}, QString::fromUtf8(curl_easy_strerror(rc))};
        return r;
    }
    // A reference with another scheme or none is opened as a path just as it stands, which also
    // covers a Windows drive letter read as a scheme.
    const QString pfad = scheme == QLatin1String("file") ? u.toLocalFile() : reference;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, f.errorString()};
    return {f.readAll(), {}};
}

// Pass the HTML with its own references: text already rewritten holds cid: links, which are
// skipped, while the picture list starts empty.
void EmlWriter::setHtmlText(const QString& html) {
    bilder_.clear();
    QList<Fundstelle> stellen = fundstellen(html);
    // Replace from the end so that earlier positions stay valid.
    std::sort(stellen.begin(), stellen.end(), [](const Fundstelle& a, const Fundstelle& b) { return a.start < b.start; });
    // Maps a cleaned reference to its content id, so a picture used three times is fetched and
    // attached once.
    QHash<QString, QString> ids;
    QList<std::pair<Fundstelle, QString>> ersetzen;
    int n = 0;
    for (const Fundstelle& s : stellen) {
        const QString ref = bereinigt(html.mid(s.start, s.laenge));
        if (ref.isEmpty() || ref.startsWith(QLatin1String("cid:"), Qt::CaseInsensitive) ||
            ref.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) || ref.startsWith(QLatin1Char('#')))
            continue;
        auto it = ids.find(ref);
        if (it == ids.end()) {
            // If the first picture is an img, its id starts with B1. The number counts distinct
            // references across all kinds, and a repeated one keeps the letter of its first place.
            const QString id = QStringLiteral("%1%2.%3@mivo").arg(s.art).arg(++n).arg(zufallsname());
            it = ids.insert(ref, id);
            bilder_.append({id, ref, dateiname(ref)});
        }
        ersetzen.append({s, it.value()});
    }
    QString out = html;
    for (auto r = ersetzen.crbegin(); r != ersetzen.crend(); ++r)
        out.replace(r->first.start, r->first.laenge, QLatin1String("cid:") + r->second);
    htmlText_ = out;
}

EmlErgebnis EmlWriter::erstellen() {
    EmlErgebnis e;
    e.fehler = zeilenumbruchFehler(*this);
    if (!e.ok())
        return e;
    if (sendtime.isEmpty())
        sendtime = QString::fromLatin1(rfc5322Date(QDateTime::currentDateTimeUtc()));
    const QString domain = fromEmail.contains(QLatin1Char('@')) ? fromEmail.section(QLatin1Char('@'), -1) : QStringLiteral("mivo");
    // The generated id is not stored in messageId, so the next build gets a new one.
    const QString mid = messageId.isEmpty() ? zufallsname() + zufallsname() + QLatin1Char('@') + domain : messageId;

    // Bodies and parts first: the boundaries must occur in none of them.
    const QByteArray text = quotedPrintable(emailText_.toUtf8());
    const QByteArray html = quotedPrintable(htmlText_.toUtf8());
    QList<Teil> teile;
    for (const EmlBild& b : bilder_) {
        const EmlAbruf a = abrufen(b.source);
        // The HTML keeps its cid: link to a missing picture, which then points to no part; the
        // caller learns of it from fehlendeBilder.
        if (!a.fehler.isEmpty()) {
            e.hinweise.append({QStringLiteral("Das Bild: %1 konnte nicht gefunden werden!").arg(b.source), a.fehler});
            e.fehlendeBilder << b.source;
            continue;
        }
        // Content-ID must equal the id that setHtmlText() put after cid:, or a reader can't match
        // link and picture. The blank after an inner CR LF marks a folded header line.
        QByteArray kopf = "Content-Type: " + bildTyp(b.fname) + ";\r\n " + mimeParameter("name", b.fname) + "\r\n" +
                          "Content-Transfer-Encoding: base64\r\n" + "Content-ID: <" + b.contentId.toLatin1() + ">\r\n" +
                          "Content-Disposition: inline;\r\n " + mimeParameter("filename", b.fname) + "\r\n";
        teile.append({kopf, base64Lines(a.daten)});
    }
    for (const QString& pfad : anhaenge) {
        if (pfad.trimmed().isEmpty())
            continue;
        QFile f(pfad.trimmed());
        if (!f.open(QIODevice::ReadOnly)) {
            e.hinweise.append({QStringLiteral("Der Anhang: %1 konnte nicht gefunden werden!").arg(pfad), QStringLiteral("Fehler")});
            continue;
        }
        const QString name = dateiname(pfad.trimmed());
        const QDateTime geaendert = QFileInfo(f).lastModified();
        QByteArray kopf = "Content-Type: application/octet-stream;\r\n " + mimeParameter("name", name) + "\r\n" +
                          "Content-Transfer-Encoding: base64\r\n" + "Content-Disposition: attachment;\r\n " +
                          mimeParameter("filename", name) + ";\r\n modification-date=\"" + rfc5322Date(geaendert) + "\"\r\n";
        teile.append({kopf, base64Lines(f.readAll())});
    }
    QList<QByteArray> inhalte{text, html};
    for (const Teil& t : teile)
        inhalte.append(t.rumpf);
    const QByteArray aussen = neueGrenze(inhalte);
    QByteArray innen;
    // Readers recognise a delimiter by its beginning, so neither boundary may contain the other:
    // with =_mivo_ab outside and =_mivo_abc inside, an inner delimiter would look like an outer
    // one.
    do
        innen = neueGrenze(inhalte);
    while (innen.contains(aussen) || aussen.contains(innen));

    QByteArray m;
    m.reserve(text.size() + html.size() + 4096);
    if (!fromEmail.isEmpty()) {
        m += "From: ";
        if (!from.isEmpty())
            m += displayName(from, 6) + ' ';
        m += '<' + fromEmail.toUtf8() + ">\r\n";
    }
    m += "Subject: " + encodedWords(subject, 9) + "\r\n";
    m += "To: " + toEmail.toUtf8() + "\r\n";
    m += "Date: " + sendtime.toLatin1() + "\r\n";
    m += "Message-ID: <" + mid.toUtf8() + ">\r\n";
    m += "Priority: " + priority.toLatin1() + "\r\n";
    m += "Importance: " + importance.toLatin1() + "\r\n";
    if (unsent)
        m += "X-Unsent: 1\r\n";
    m += "MIME-Version: 1.0\r\n";
    // The related group holds the alternative bodies first, then pictures and attachments, so that
    // cid: links resolve within one group.
    m += "Content-Type: multipart/related; type=\"multipart/alternative\";\r\n boundary=\"" + aussen + "\"\r\n";
    m += "Content-Description: Multipart message\r\n";
    m += "\r\n";
    m += "This message is in MIME format. Since your mail reader does not understand\r\n";
    m += "this format, some or all of this message may not be legible.\r\n";
    m += "\r\n";
    m += "--" + aussen + "\r\n";
    m += "Content-Type: multipart/alternative;\r\n boundary=\"" + innen + "\"\r\n";
    m += "\r\n";
    auto textteil = [&](const char* typ, const char* beschreibung, const QByteArray& rumpf) {
        m += "--" + innen + "\r\n";
        m += QByteArray("Content-Type: ") + typ + "; charset=utf-8\r\n";
        m += "Content-Transfer-Encoding: quoted-printable\r\n";
        m += "Content-Disposition: inline\r\n";
        m += QByteArray("Content-Description: ") + beschreibung + "\r\n";
        m += "\r\n";
        m += rumpf;
        // This CR LF belongs to the delimiter that follows, not to the body.
        m += "\r\n";
    };
    // Plain text goes first because readers choose the last alternative they can show.
    textteil("text/plain", "Message text", text);
    if (!htmlText_.isEmpty())  // an empty HTML alternative would hide the text in every reader
        textteil("text/html", "HTML text", html);
    m += "--" + innen + "--\r\n";
    for (const Teil& t : teile) {
        m += "--" + aussen + "\r\n";
        m += t.kopf;
        m += "\r\n";
        m += t.rumpf;
        m += "\r\n";
    }
    m += "--" + aussen + "--\r\n";
    e.daten = m;
    return e;
}

EmlErgebnis EmlWriter::erstellen(const QString& file) {
    EmlErgebnis e = erstellen();
    if (!e.ok())
        return e;
    // QSaveFile writes to a temporary file and replaces the target at commit(); if an earlier step
    // fails, the old file stays, and e.daten still holds the message.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(e.daten) != e.daten.size() || !f.commit())
        e.fehler = QStringLiteral("Die Mail-Datei %1 konnte nicht geschrieben werden: %2").arg(file, f.errorString());
    return e;
}

}  // namespace mivo::mail
