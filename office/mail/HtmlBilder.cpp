#include "office/mail/HtmlBilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

namespace mivo::office::mail {

namespace {

struct Art {
    QString kennung;
    QChar schluss;  // ends an unquoted reference (0: blank or ">")
};

QString dateiname(const QString& bezug) {
    const QUrl url(bezug);
    if (url.isValid() && url.scheme().size() > 1)
        return QFileInfo(url.path()).fileName();
    return QFileInfo(QString(bezug).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

size_t schreiben(char* ptr, size_t size, size_t n, void* user) {
    return size_t(static_cast<QSaveFile*>(user)->write(ptr, qint64(size * n)));
}

// Every whole occurrence of `alt`: between quotes, parentheses or after "=", up to a quote, a
// parenthesis, a blank or ">".
QString ersetzen(const QString& text, const QString& alt, const QString& neu) {
    const QRegularExpression ganz(QStringLiteral("(?<=[\"'(=])") + QRegularExpression::escape(alt) + QStringLiteral("(?=[\"')\\s>])"));
    QString out = text;
    out.replace(ganz, neu);
    return out;
}

}  // namespace

bool bildHolen(const QString& quelle, const QString& ziel) {
    const QUrl url(quelle);
    const QString schema = url.scheme().toLower();
    if (schema == u"http" || schema == u"https") {
        QSaveFile f(ziel);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        CURL* c = curl_easy_init();
        if (!c)
            return false;
        curl_easy_setopt(c, CURLOPT_URL, url.toEncoded().constData());
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &schreiben);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &f);
        const CURLcode rc = curl_easy_perform(c);
        curl_easy_cleanup(c);
        return rc == CURLE_OK && f.commit();
    }
    const QString pfad = schema == u"file" ? url.toLocalFile() : quelle;
    if (!QFileInfo(pfad).isFile())
        return false;
    if (QFileInfo(pfad).absoluteFilePath() == QFileInfo(ziel).absoluteFilePath())
        return true;
    QFile::remove(ziel);
    return QFile::copy(pfad, ziel);
}

QString bildordner(const QString& programmordner, qint64 vorlage) {
    const QString pfad = QDir(programmordner).filePath(QStringLiteral("emailbilder/") + QString::number(vorlage));
    QDir().mkpath(pfad);
    return pfad;
}

HtmlImport htmlBilderEinlesen(const QString& eingabe, const QString& heimatordner, const QString& bildordner, const BildHolen& holen) {
    HtmlImport r{eingabe, {}};
    QString& text = r.text;
    const Art arten[] = {{QStringLiteral("background="), QChar()}, {QStringLiteral("img src="), QChar()}, {QStringLiteral("url("), QLatin1Char(')')}};
    const QDir heimat(heimatordner);
    const QDir ziel(bildordner);
    for (const Art& art : arten) {
        const QString mitAnfuehrung = art.kennung + QLatin1Char('"');
        const bool zitiert = text.contains(mitAnfuehrung, Qt::CaseInsensitive);
        const QString kennung = zitiert ? mitAnfuehrung : art.kennung;
        qsizetype pos = 0;
        while (true) {
            const qsizetype fund = text.indexOf(kennung, pos, Qt::CaseInsensitive);
            if (fund < 0)
                break;
            const qsizetype anfang = fund + kennung.size();
            qsizetype ende = -1;
            if (zitiert) {
                ende = art.schluss.isNull() ? text.indexOf(QLatin1Char('"'), anfang) : text.indexOf(QStringLiteral("\")"), anfang);
            } else if (!art.schluss.isNull()) {
                ende = text.indexOf(art.schluss, anfang);
            } else {
                static const QRegularExpression schluss(QStringLiteral("[\\s>]"));
                ende = text.indexOf(schluss, anfang);
            }
            if (ende < 0)
                break;
            QString bezug = text.mid(anfang, ende - anfang);
            if (!zitiert && bezug.size() > 1 && (bezug.startsWith(QLatin1Char('\'')) && bezug.endsWith(QLatin1Char('\''))))
                bezug = bezug.mid(1, bezug.size() - 2);
            const QString name = dateiname(bezug.trimmed());
            pos = ende;
            if (bezug.trimmed().isEmpty() || name.isEmpty() || bezug.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive))
                continue;
            const QString kopie = ziel.filePath(name);
            if (bezug.compare(kopie, Qt::CaseInsensitive) == 0)
                continue;
            const QString daheim = heimat.filePath(bezug);
            const bool geholt = QFileInfo(daheim).isFile() ? holen(daheim, kopie) : holen(bezug, kopie);
            if (!geholt && !r.fehlend.contains(bezug))
                r.fehlend << bezug;
            text = ersetzen(text, bezug, kopie);
            pos = anfang + kopie.size();
        }
    }
    return r;
}

QString fehlendeBilderHinweis(const QStringList& fehlend) {
    if (fehlend.isEmpty())
        return {};
    return (fehlend.size() == 1 ? QStringLiteral("Ein Bild konnte nicht geholt werden: ") : QStringLiteral("%1 Bilder konnten nicht geholt werden: ").arg(fehlend.size())) +
           fehlend.join(QStringLiteral(", "));
}

}  // namespace mivo::office::mail
