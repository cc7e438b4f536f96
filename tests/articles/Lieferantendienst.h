/*
 * Plays the supplier's web service over a real socket for tests. A test sets the reply or the
 * silence, hands the access data to the import code, and afterwards reads which paths were
 * requested. All connections share one buffer, so requests must come one after another.
 */
#pragma once

#include "articles/import/Maxdata.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace mivo::test {

// A loopback HTTP server: answers every GET with the body set, or not at all (time-out).
class Lieferantendienst : public QObject {
public:
    Lieferantendienst() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* c = server.nextPendingConnection()) {
                QObject::connect(c, &QTcpSocket::readyRead, c, [this, c] {
                    puffer += c->readAll();
                    // A request may arrive in pieces; nothing is answered before the blank line
                    // that ends its header.
                    if (!puffer.contains("\r\n\r\n"))
                        return;
                    // "GET /partner/x HTTP/1.1" split at blanks gives "/partner/x" as second part.
                    anfragen << QString::fromLatin1(puffer.split(' ').value(1));
                    puffer.clear();
                    if (stumm)
                        return;
                    c->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(antwort.size()) + "\r\n\r\n" + antwort);
                    c->disconnectFromHost();
                });
            }
        });
    }
    articles::MaxdataZugang zugang(int zeitLimitMs = 5000) const {
        return {QUrl(QStringLiteral("http://127.0.0.1:%1/partner").arg(server.serverPort())), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"),
                zeitLimitMs};
    }
    QTcpServer server;
    QByteArray puffer;
    QByteArray antwort;
    bool stumm = false;
    QStringList anfragen;
};

}  // namespace mivo::test
