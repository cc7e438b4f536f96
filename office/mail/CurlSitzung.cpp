/*
 * Sets up libcurl handles for talking to mail servers and turns their errors into German messages.
 * serverAdresse splits the typed address, and its result feeds both basisUrl and
 * grundeinstellungen, which must agree on the kind of encryption. CurlHandle owns the handle and
 * its error text; after a reset the options have to be applied again.
 */
#include "office/mail/CurlSitzung.h"

#include <QHostAddress>

#include <algorithm>
#include <cstring>

namespace mivo::office::mail {

namespace {

struct CurlInit {
    CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Hands libcurl the next piece of the upload. With 10 bytes, pos at 8 and room for 16 it copies 2;
// the following call returns 0, which tells libcurl the upload is finished.
size_t lesen(char* ziel, size_t size, size_t n, void* user) {
    auto* l = static_cast<Hochladen*>(user);
    const size_t k = std::min(static_cast<size_t>(l->daten->size() - l->pos), size * n);
    std::memcpy(ziel, l->daten->constData() + l->pos, k);
    l->pos += static_cast<qsizetype>(k);
    return k;
}

}  // namespace

// libcurl keeps only the pointer to quelle, so it and its data must live until the transfer ends.
// The announced size is that of the whole data, so pos has to be 0 at the start.
void hochladenSetzen(CURL* c, Hochladen& quelle) {
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &lesen);
    curl_easy_setopt(c, CURLOPT_READDATA, &quelle);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(quelle.daten->size()));
}

// Any return value other than the size received would make libcurl abort the transfer. Data is
// appended, so a reused buffer must be emptied first.
size_t sammeln(char* ptr, size_t size, size_t n, void* user) {
    static_cast<QByteArray*>(user)->append(ptr, static_cast<qsizetype>(size * n));
    return size * n;
}

ServerAdresse serverAdresse(const QString& eingabe, int standardPort, int tlsPort) {
    ServerAdresse a;
    QString rest = eingabe.trimmed();
    const qsizetype doppelpunkt = rest.lastIndexOf(QLatin1Char(':'));
    a.host = rest;
    a.port = standardPort;
    // "host:993" is split into host and port. "[::1]" ends with a bracket, so its last colon
    // belongs to the IPv6 address and the standard port stays.
    if (doppelpunkt > 0 && !rest.endsWith(QLatin1Char(']'))) {
        bool ok = false;
        const int p = rest.mid(doppelpunkt + 1).toInt(&ok);
        if (ok && p > 0 && p < 65536) {
            a.host = rest.left(doppelpunkt);
            a.port = p;
        }
    }
    a.implizitTls = a.port == tlsPort;
    // QHostAddress does not accept the brackets, so they are removed for this test only; a.host
    // keeps them for the URL.
    const QString h = a.host.startsWith(QLatin1Char('[')) ? a.host.mid(1, a.host.size() - 2) : a.host;
    a.lokal = h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(h).isLoopback();
    return a;
}

QByteArray basisUrl(const char* protokoll, const ServerAdresse& a) {
    QByteArray url(protokoll);
    if (a.implizitTls)
        url += 's';
    return url + "://" + a.host.toUtf8() + ':' + QByteArray::number(a.port) + '/';
}

void grundeinstellungen(CURL* c, const char* protokoll, const ServerAdresse& a, bool mitKennwort) {
    const QByteArray erlaubt = QByteArray(protokoll) + ',' + protokoll + 's';
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, erlaubt.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // CURLUSESSL_ALL fails without TLS, so a password does not cross the network in plain text;
    // CURLUSESSL_TRY goes on unencrypted if it must. With implicit TLS the connection is encrypted
    // from the start.
    if (!a.implizitTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, mitKennwort && !a.lokal ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
}

QString curlFehler(CURLcode rc, const QString& host, const char* puffer) {
    const QString detail = QString::fromUtf8(puffer && *puffer ? puffer : curl_easy_strerror(rc));
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Der Mailserver %1 ist nicht erreichbar (%2).").arg(host, detail);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Die Anmeldung am Mailserver %1 ist fehlgeschlagen. Bitte prüfen Sie Benutzername und Kennwort (%2).")
            .arg(host, detail);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Der Mailserver %1 bietet keine verschlüsselte Verbindung; das Kennwort wird nicht offen gesendet.")
            .arg(host);
    default:
        return QStringLiteral("Der Mailserver %1 hat den Auftrag abgelehnt: %2").arg(host, detail);
    }
}

CurlHandle::CurlHandle() {
    // The static local runs the global initialisation once, before the first handle is created.
    static CurlInit init;
    c_ = curl_easy_init();
    zuruecksetzen();
}

CurlHandle::~CurlHandle() {
    if (c_)
        curl_easy_cleanup(c_);
}

// The reset also clears the error buffer option, so it is set again, and the old text is emptied
// so that curlFehler does not report a previous failure.
void CurlHandle::zuruecksetzen() {
    curl_easy_reset(c_);
    puffer_[0] = 0;
    curl_easy_setopt(c_, CURLOPT_ERRORBUFFER, puffer_);
}

}  // namespace mivo::office::mail
