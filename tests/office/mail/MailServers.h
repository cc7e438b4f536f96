#pragma once

// The outside servers the mail tests talk to, each started once for a test program.
#include "MailFixture.h"

#include <QJsonDocument>

namespace mivo::test {

// The loopback SMTP and POP3 servers, started once for the suite.
class SmtpServers {
public:
    static SmtpServers& get() {
        static SmtpServers s;
        return s;
    }
    QTemporaryDir ablage;
    std::unique_ptr<TestServer> server;
    int smtp = 0;
    int pop3 = 0;

    QStringList mails() const { return QDir(ablage.path()).entryList({s("*.eml")}, QDir::Files, QDir::Name); }
    QString protokoll() const {
        QFile f(QDir(ablage.path()).filePath(s("order.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void leeren() const {
        for (const QString& f : QDir(ablage.path()).entryList(QDir::Files))
            QFile::remove(QDir(ablage.path()).filePath(f));
    }

private:
    SmtpServers() {
        server = std::make_unique<TestServer>(systemPython(), QStringList{s(MIVO_MAIL_TEST_DIR "/mail_servers.py"), ablage.path()});
        const QJsonObject ports = QJsonDocument::fromJson(server->ersteZeile.toUtf8()).object();
        smtp = ports[s("smtp")].toInt();
        pop3 = ports[s("pop3")].toInt();
    }
};

// A throw-away Dovecot for the suite.
class Dovecot {
public:
    static Dovecot& get() {
        static Dovecot d;
        return d;
    }
    QTemporaryDir ordner;
    std::unique_ptr<TestServer> server;
    int port = 0;

private:
    Dovecot() {
        server = std::make_unique<TestServer>(s("/bin/sh"), QStringList{s(MIVO_MAIL_TEST_DIR "/dovecot_server.sh"), ordner.path()});
        port = server->ersteZeile.toInt();
    }
};

}  // namespace mivo::test
