#include "EmlReader.h"

#include "platform/mail/EmlWriter.h"
#include "platform/mail/MimeEncoding.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace mivo::mail;

namespace {

QByteArray b64(const QJsonValue& v) { return QByteArray::fromBase64(v.toString().toLatin1()); }

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray crlf(QByteArray s) { return s.replace("\r\n", "\n").replace("\n", "\r\n"); }

class EmlFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

// One message with everything a template mail carries, read back by two independent parsers.
TEST_F(EmlFiles, MailReadersSeeWhatWasPutIn) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += QByteArray(300, '\xff') + QByteArray("--=_mivo_ inside");
    writeFile(path("logo.png"), png);
    QByteArray pdf = "%PDF-1.4\n" + QByteArray(5000, 'x') + "\n=\xe4\xf6\xfc";
    writeFile(path(QStringLiteral("Rechnung Müller.pdf")), pdf);
    writeFile(path("leer.txt"), {});

    EmlWriter w;
    w.from = QStringLiteral("Jürgen Weiß");
    w.fromEmail = QStringLiteral("info@firma.de");
    w.toEmail = QStringLiteral("kunde@example.com");
    w.subject = QStringLiteral("Ihre Bestellung über 3 Türen – Größe \"XL\" und ein sehr langer Betreff, "
                               "der über eine Zeile hinausgeht €");
    const QString plain = QStringLiteral("Guten Tag,\nPreis = 12,50 € für Tür ü.\n") + QString(200, QLatin1Char('a')) +
                          QStringLiteral(" \nZeile mit Leerzeichen am Ende \t\n.\nFrom here\n");
    w.setEmailText(plain);
    const QString logo = path("logo.png");
    w.setHtmlText(QStringLiteral("<html><body background=\"%1\"><p>Grüße</p><img src=\"%1\"><img alt=x src=\"cid:schon\">"
                                 "<img src=\"%2\"></body></html>")
                      .arg(logo, path("fehlt.png")));
    w.anhaenge = QStringList{path(QStringLiteral("Rechnung Müller.pdf")), path("leer.txt"), path("weg.pdf")};

    const EmlErgebnis e = w.erstellen(path("mail.eml"));
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    ASSERT_EQ(e.hinweise.size(), 2);
    EXPECT_EQ(e.hinweise[0].text, QStringLiteral("Das Bild: %1 konnte nicht gefunden werden!").arg(path("fehlt.png")));
    EXPECT_EQ(e.hinweise[1].text, QStringLiteral("Der Anhang: %1 konnte nicht gefunden werden!").arg(path("weg.pdf")));
    EXPECT_EQ(e.hinweise[1].titel, QStringLiteral("Fehler"));

    const QJsonObject r = readWithMailParsers(path("mail.eml"), QStringLiteral(MIVO_EML_CHECK));
    if (r.isEmpty())
        GTEST_SKIP() << "python3 with its email package is not available";
    EXPECT_TRUE(r["defects"].toArray().isEmpty()) << QJsonDocument(r["defects"].toArray()).toJson().toStdString();
    EXPECT_FALSE(r["bare_lf"].toBool());
    EXPECT_LE(r["qp_longest"].toInt(), 76);
    const QJsonObject h = r["headers"].toObject();
    EXPECT_EQ(h["Subject"].toString(), w.subject);
    EXPECT_EQ(h["From"].toString(), QStringLiteral("Jürgen Weiß <info@firma.de>"));
    EXPECT_EQ(h["To"].toString(), w.toEmail);

    const QJsonArray parts = r["parts"].toArray();
    ASSERT_EQ(parts.size(), 5);  // text, html, one picture (twice referenced), two attachments
    EXPECT_EQ(QString::fromUtf8(b64(parts[0]["data"])), QString::fromUtf8(crlf(plain.toUtf8())));
    const QString html = QString::fromUtf8(b64(parts[1]["data"]));
    EXPECT_EQ(html.count(QStringLiteral("cid:") + w.bilder()[0].contentId), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"cid:schon\"")));
    EXPECT_EQ(parts[2]["cid"].toString(), QLatin1Char('<') + w.bilder()[0].contentId + QLatin1Char('>'));
    EXPECT_EQ(b64(parts[2]["data"]), png);
    EXPECT_EQ(parts[3]["filename"].toString(), QStringLiteral("Rechnung Müller.pdf"));
    EXPECT_EQ(parts[3]["disposition"].toString(), QStringLiteral("attachment"));
    EXPECT_EQ(b64(parts[3]["data"]), pdf);
    EXPECT_EQ(parts[4]["filename"].toString(), QStringLiteral("leer.txt"));
    EXPECT_TRUE(b64(parts[4]["data"]).isEmpty());

    if (r["gmime"].isNull())
        GTEST_SKIP() << "GMime (python3-gi, gir1.2-gmime-3.0) is not installed";
    const QJsonObject g = r["gmime"].toObject();
    EXPECT_EQ(g["subject"].toString(), w.subject);
    const QJsonArray gp = g["parts"].toArray();
    ASSERT_EQ(gp.size(), parts.size());
    for (int i = 0; i < gp.size(); ++i) {
        EXPECT_EQ(b64(gp[i]["data"]), b64(parts[i]["data"])) << "part " << i;
        EXPECT_EQ(gp[i]["filename"].toString(), parts[i]["filename"].toString()) << "part " << i;
    }
}

TEST_F(EmlFiles, LineBreakInAHeaderValueWritesNothing) {
    const struct {
        QString EmlWriter::*feld;
        const char* wert;
        const char* meldung;
    } faelle[] = {
        {&EmlWriter::subject, "Angebot\r\nBcc: alle@example.com", "Der Betreff enthält einen Zeilenumbruch"},
        {&EmlWriter::subject, "Angebot\nBcc: x", "Der Betreff enthält einen Zeilenumbruch"},
        {&EmlWriter::toEmail, "a@example.com\rBcc: x", "Die Empfängeradresse enthält einen Zeilenumbruch"},
        {&EmlWriter::fromEmail, "a@example.com\n", "Die Absenderadresse enthält einen Zeilenumbruch"},
        {&EmlWriter::from, "Name\nX: y", "Der Absendername enthält einen Zeilenumbruch"},
    };
    for (const auto& f : faelle) {
        EmlWriter w;
        w.fromEmail = QStringLiteral("info@firma.de");
        w.toEmail = QStringLiteral("kunde@example.com");
        w.*f.feld = QString::fromUtf8(f.wert);
        const QString datei = path("kopf.eml");
        const EmlErgebnis e = w.erstellen(datei);
        EXPECT_TRUE(e.fehler.startsWith(QString::fromUtf8(f.meldung))) << f.wert << " -> " << e.fehler.toStdString();
        EXPECT_TRUE(e.daten.isEmpty());
        EXPECT_FALSE(QFile::exists(datei)) << f.wert;
    }
}

TEST(EmlPictures, ReferencesAreReplacedWhereTheyStandOnly) {
    const struct {
        const char* html;
        const char* erwartet;  // with {1}, {2} for the content ids in order
        QStringList quellen;
    } faelle[] = {
        // a name that is part of another name stays untouched
        {"<img src=\"a.png\"><img src=\"data.png\"><p>a.png</p>", "<img src=\"cid:{1}\"><img src=\"cid:{2}\"><p>a.png</p>",
         {"a.png", "data.png"}},
        // unquoted as the last thing in the tag, single quotes, upper case
        {"<IMG SRC=x.gif><img class=k src='y.jpg' >", "<IMG SRC=cid:{1}><img class=k src='cid:{2}' >", {"x.gif", "y.jpg"}},
        // background and style sheet references, one picture used three times
        {"<body background=\"b.png\"><div style=\"background:url(b.png)\"><img src=\"b.png\">",
         "<body background=\"cid:{1}\"><div style=\"background:url(cid:{1})\"><img src=\"cid:{1}\">", {"b.png"}},
        // already embedded, inline data and anchors are left alone
        {"<img src=\"cid:abc\"><img src=\"data:image/png;base64,AAA\"><a href=\"#x\">", nullptr, {}},
        {"<p>keine Bilder</p>", nullptr, {}},
    };
    for (const auto& f : faelle) {
        EmlWriter w;
        w.setHtmlText(QString::fromUtf8(f.html));
        QStringList quellen;
        QString erwartet = QString::fromUtf8(f.erwartet ? f.erwartet : f.html);
        for (int i = 0; i < w.bilder().size(); ++i) {
            quellen << w.bilder()[i].source;
            erwartet.replace(QStringLiteral("{%1}").arg(i + 1), w.bilder()[i].contentId);
        }
        EXPECT_EQ(quellen, f.quellen) << f.html;
        EXPECT_EQ(w.htmlText(), erwartet) << f.html;
    }
}

TEST(EmlEncoding, QuotedPrintableKeepsLinesShortAndBytesExact) {
    const struct {
        QByteArray in;
        QByteArray out;
    } faelle[] = {
        {"a=b \xc3\xbc", "a=3Db =C3=BC"},
        {"Ende \nweiter\t", "Ende=20\r\nweiter=09"},
        {QByteArray(80, 'x'), QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x')},
        {QByteArray(74, 'x') + "\xfc", QByteArray(74, 'x') + "=\r\n=FC"},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(quotedPrintable(f.in), f.out) << f.in.toStdString();
}

TEST(EmlEncoding, DatesInUtcWithoutLeadingZeroOfTheDay) {
    const struct {
        QDateTime instant;
        const char* text;
    } faelle[] = {
        {QDateTime(QDate(2026, 1, 5), QTime(8, 3, 4), QTimeZone::utc()), "Mon, 5 Jan 2026 08:03:04 +0000"},
        {QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59), QTimeZone::utc()), "Wed, 31 Dec 2025 23:59:59 +0000"},
        // one hour east of UTC on New Year's night is still the old year in UTC
        {QDateTime(QDate(2026, 1, 1), QTime(0, 30), QTimeZone(3600)), "Wed, 31 Dec 2025 23:30:00 +0000"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(rfc5322Date(f.instant), QByteArray(f.text));
}

TEST_F(EmlFiles, OneWriterKeepsItsDateAndHeaderOrder) {
    EmlWriter w;
    w.fromEmail = QStringLiteral("info@firma.de");
    w.toEmail = QStringLiteral("a@example.com");
    const EmlErgebnis erste = w.erstellen();
    w.toEmail = QStringLiteral("b@example.com");
    const EmlErgebnis zweite = w.erstellen();
    auto kopf = [](const QByteArray& m, const QByteArray& name) {
        const qsizetype i = m.indexOf("\r\n" + name + ": ");
        return m.mid(i + 2, m.indexOf("\r\n", i + 2) - i - 2);
    };
    EXPECT_EQ(kopf(erste.daten, "Date"), kopf(zweite.daten, "Date"));
    EXPECT_NE(kopf(erste.daten, "Message-ID"), kopf(zweite.daten, "Message-ID"));
    EXPECT_TRUE(erste.daten.startsWith("From: <info@firma.de>\r\nSubject: \r\nTo: a@example.com\r\nDate: "));
    EXPECT_TRUE(erste.daten.endsWith("--\r\n"));
}

}  // namespace

namespace {

// Pictures as local paths, file URLs and web addresses (a loopback HTTP server of Python's).
TEST(EmlPictures, FetchedFromFilesAndTheWeb) {
    QTemporaryDir dir;
    const QByteArray bild("\x89PNG bild", 9);
    writeFile(dir.filePath("logo.png"), bild);
    QProcess http;
    http.setWorkingDirectory(dir.path());
    http.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import http.server,sys\n"
                               "s=http.server.HTTPServer(('127.0.0.1',0),http.server.SimpleHTTPRequestHandler)\n"
                               "print(s.server_port,flush=True)\n"
                               "s.serve_forever()\n")});
    ASSERT_TRUE(http.waitForReadyRead(20000)) << "python3 not available";
    const int port = http.readLine().trimmed().toInt();
    const QString web = QStringLiteral("http://127.0.0.1:%1/").arg(port);

    const struct {
        QString ref;
        bool gefunden;
    } faelle[] = {
        {dir.filePath("logo.png"), true},
        {QUrl::fromLocalFile(dir.filePath("logo.png")).toString(), true},
        {web + QStringLiteral("logo.png"), true},
        {web + QStringLiteral("fehlt.png"), false},
        {dir.filePath("fehlt.png"), false},
    };
    for (const auto& f : faelle) {
        const EmlAbruf a = EmlWriter::standardAbruf(f.ref);
        EXPECT_EQ(a.fehler.isEmpty(), f.gefunden) << f.ref.toStdString() << ": " << a.fehler.toStdString();
        EXPECT_EQ(a.daten, f.gefunden ? bild : QByteArray()) << f.ref.toStdString();
    }
    http.kill();
    http.waitForFinished();
}

}  // namespace
