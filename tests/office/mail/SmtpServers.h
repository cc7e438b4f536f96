/*
 * Starts one process serving both SMTP and POP3 on first use and shares it for the rest of the
 * test program. Its first line is JSON with the two ports; if that is missing, both stay 0 and
 * tests skip.
 */
#pragma once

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
    // Declared before server, so the process is stopped before its folder is removed.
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

}  // namespace mivo::test
