#pragma once

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

namespace mivo::office::mail {

// Where a mail server is reached: scheme, host and port from "host[:port]". The implicit-TLS
// port of the protocol gives the TLS scheme; any other connection upgrades by STARTTLS, which is
// required when a password is sent to a host other than this machine.
struct ServerAdresse {
    QString host;
    int port = 0;
    bool implizitTls = false;
    bool lokal = false;  // loopback: the test servers and local relays
};
ServerAdresse serverAdresse(const QString& eingabe, int standardPort, int tlsPort);

// The base URL "<scheme>://host:port/" for the protocol ("smtp", "pop3", "imap").
QByteArray basisUrl(const char* protokoll, const ServerAdresse& a);

// Sets TLS, time-outs and the allowed protocol on a handle for that server.
void grundeinstellungen(CURL* c, const char* protokoll, const ServerAdresse& a, bool mitKennwort);

// The German message for a failed transfer of libcurl.
QString curlFehler(CURLcode rc, const QString& host, const char* puffer);

// The bytes an upload reads from (SMTP DATA, IMAP APPEND).
struct Hochladen {
    const QByteArray* daten;
    qsizetype pos = 0;
};
// Sets the upload of `quelle` (which must outlive the transfer) on the handle.
void hochladenSetzen(CURL* c, Hochladen& quelle);
// Collects a transfer's output into the QByteArray given as user data.
size_t sammeln(char* ptr, size_t size, size_t n, void* user);

// One easy handle with its error buffer; it keeps the connection between transfers.
class CurlHandle {
public:
    CurlHandle();
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;
    CURL* get() const { return c_; }
    const char* fehlertext() const { return puffer_; }
    void zuruecksetzen();

private:
    CURL* c_;
    char puffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace mivo::office::mail
