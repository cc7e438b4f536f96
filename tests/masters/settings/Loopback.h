/*
 * Starts external server programs as child processes that live as long as one object. Each
 * constructor looks for its program, picks a port, starts the process and polls until a connection
 * succeeds; on failure it records the reason and stops. The destructor ends the process before the
 * temporary folder is removed. Callers must look at fehlt before they use the port.
 */
#pragma once

// Throw-away servers on the loopback interface for the connection tests: an FTP server
// (pyftpdlib) and a private MariaDB on its own data folder and port. Each is gone when its
// object is; a missing program leaves `fehlt` with what is missing, for GTEST_SKIP.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mivo::test {

// A port no one listens on at the moment.
inline int freierPort() {
    // The port in the address stays 0, so bind() lets the kernel choose one and getsockname()
    // reads it back. The socket is closed before returning, because the server has to bind the
    // same number; call this right before starting the server.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t l = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    ::close(s);
    return ntohs(a.sin_port);
}

// Makes a real TCP connection and drops it at once, so true means that something accepts
// connections on the port, not that a login would work.
inline bool nimmtAn(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// Waits until the process listens on the port, or has ended.
inline bool bereit(QProcess& p, int port) {
    // At most 600 rounds of 100 ms, so about a minute. A process that has ended stops the wait
    // early.
    for (int i = 0; i < 600; ++i) {
        if (nimmtAn(port))
            return true;
        if (p.state() == QProcess::NotRunning)
            return false;
        // This is both the pause between two tries and the way QProcess learns of an exit, as no
        // event loop runs here.
        p.waitForFinished(100);
    }
    return false;
}

// Asks the process to stop and gives it 20 seconds to close its files before killing it. A process
// that was never started counts as not running, so this also works after a constructor that
// returned early.
inline void beenden(QProcess& p) {
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
    }
}

class FtpServer {
public:
    // A Python counts only if it can import pyftpdlib. execute() gives a negative value for a
    // program that cannot be started, so such a candidate is simply passed over.
    FtpServer(const QString& benutzer, const QString& passwort) {
        QString python;
        for (const QString& kandidat : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))})
            if (!kandidat.isEmpty() && QProcess::execute(kandidat, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")}) == 0) {
                python = kandidat;
                break;
            }
        if (python.isEmpty()) {
            fehlt = "python3 with pyftpdlib (python3-pyftpdlib) is not installed";
            return;
        }
        port = freierPort();
        // Error output is merged in, so that the readAll() below can put the server's own
        // complaint into fehlt.
        proc.setProcessChannelMode(QProcess::MergedChannels);
        proc.start(python, {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                            QStringLiteral("-p"), QString::number(port), QStringLiteral("-d"), dir.path(), QStringLiteral("-u"),
                            benutzer, QStringLiteral("-P"), passwort});
        if (!bereit(proc, port))
            fehlt = "the FTP server did not start: " + proc.readAll().toStdString();
    }
    ~FtpServer() { beenden(proc); }
    // The folder the server serves: the tests check that it stays empty.
    QStringList inhalt() const { return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }

    std::string fehlt;
    int port = 0;
    QTemporaryDir dir;
    QProcess proc;
};

class MariaDb {
    // A small redo log: the default one takes 100 MB of the shared disk for each run.
    inline static const QString kKleinesLog = QStringLiteral("--innodb-log-file-size=4M");

public:
    MariaDb() {
        const QString install = QStandardPaths::findExecutable(QStringLiteral("mariadb-install-db"));
        // With a folder list given, findExecutable() searches only those folders and not PATH.
        QString server = QStandardPaths::findExecutable(QStringLiteral("mariadbd"), {QStringLiteral("/usr/sbin")});
        const QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
        if (install.isEmpty() || server.isEmpty() || client.isEmpty()) {
            fehlt = "MariaDB (mariadb-server) is not installed";
            return;
        }
        const QString daten = dir.filePath(QStringLiteral("daten"));
        // A socket in the temporary folder keeps this server apart from an installed one.
        socket = dir.filePath(QStringLiteral("sock"));
        const QString user = qEnvironmentVariable("USER", QStringLiteral("root"));
        QProcess init;
        init.setProcessChannelMode(QProcess::MergedChannels);
        // --no-defaults must be the first option; it keeps the machine's own configuration files
        // out. The "normal" method creates a root that can log in without a password, which the
        // client call further down relies on.
        init.start(install, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + daten, QStringLiteral("--user=") + user,
                             QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db"), kKleinesLog});
        // The exit code means something only once the process has finished, so the wait is tested
        // first.
        if (!init.waitForFinished(120000) || init.exitCode() != 0) {
            fehlt = "mariadb-install-db failed: " + init.readAll().toStdString();
            return;
        }
        port = freierPort();
        proc.setProcessChannelMode(QProcess::MergedChannels);
        proc.start(server, {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + daten, QStringLiteral("--user=") + user,
                            QStringLiteral("--socket=") + socket, QStringLiteral("--port=") + QString::number(port),
                            QStringLiteral("--bind-address=127.0.0.1"), QStringLiteral("--pid-file=") + dir.filePath(QStringLiteral("pid")),
                            QStringLiteral("--skip-log-bin"), kKleinesLog});
        if (!bereit(proc, port)) {
            fehlt = "mariadbd did not start: " + proc.readAll().toStdString();
            return;
        }
        // The port already accepts connections here, so the client can log in through the socket.
        // If this step fails, the server keeps running until the destructor ends it.
        QProcess sql;
        sql.setProcessChannelMode(QProcess::MergedChannels);
        sql.start(client, {QStringLiteral("--no-defaults"), QStringLiteral("-uroot"), QStringLiteral("--socket=") + socket, QStringLiteral("-e"),
                           QStringLiteral("CREATE DATABASE shop; CREATE USER 'shop'@'%' IDENTIFIED BY 'geheim'; "
                                          "GRANT ALL ON shop.* TO 'shop'@'%';")});
        if (!sql.waitForFinished(60000) || sql.exitCode() != 0)
            fehlt = "the shop database could not be set up: " + sql.readAll().toStdString();
    }
    ~MariaDb() { beenden(proc); }

    std::string fehlt;
    int port = 0;
    QString socket;
    QTemporaryDir dir;
    QProcess proc;
};

}  // namespace mivo::test
