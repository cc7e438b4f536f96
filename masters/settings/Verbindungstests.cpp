#include "masters/settings/Verbindungstests.h"

#include <QSqlDatabase>
#include <QUuid>
#include <curl/curl.h>

#include <mutex>

namespace mivo::masters::settings {

namespace {

size_t verwerfen(char*, size_t size, size_t n, void*) { return size * n; }

}  // namespace

bool ftpVerbindungTesten(const QString& server, const QString& benutzer, const QString& passwort) {
    const QString host = server.trimmed();
    if (host.isEmpty())
        return false;
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* c = curl_easy_init();
    if (!c)
        return false;
    const QByteArray url = (host.contains(QStringLiteral("://")) ? host : QStringLiteral("ftp://") + host).toUtf8() + "/";
    const QByteArray user = benutzer.trimmed().toUtf8();
    const QByteArray pw = passwort.trimmed().toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, pw.constData());
    // A name listing after the login: reads only, and fails when the login is refused.
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, verwerfen);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const CURLcode r = curl_easy_perform(c);
    curl_easy_cleanup(c);
    return r == CURLE_OK;
}

bool mysqlVerbindungTesten(const MySqlZugang& zugang, int port) {
    const QString name = QStringLiteral("mysqltest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        if (d.isValid()) {
            d.setHostName(zugang.server.trimmed());
            d.setUserName(zugang.benutzer.trimmed());
            d.setPassword(zugang.passwort.trimmed());
            d.setDatabaseName(zugang.datenbank.trimmed());
            d.setPort(port);
            d.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
            ok = d.open();
            d.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace mivo::masters::settings
