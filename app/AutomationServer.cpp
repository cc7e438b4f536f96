#include "app/AutomationServer.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTextStream>

namespace mivo::app {

namespace {
constexpr qint64 kMaxRequest = 1 << 20;  // a request longer than this is no request
}

QString automationSocketName() {
    const QString eigen = qEnvironmentVariable("MIVO_AUTOMATION_SOCKET").trimmed();
    if (!eigen.isEmpty())
        return eigen;
    QString konto = qEnvironmentVariable("USER");
    if (konto.isEmpty())
        konto = qEnvironmentVariable("USERNAME");
    konto.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return QStringLiteral("mivo-automation-") + (konto.isEmpty() ? QStringLiteral("user") : konto);
}

AutomationServer::AutomationServer(AutomationTarget target, QObject* parent)
    : QObject(parent), target_(std::move(target)), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &AutomationServer::neueVerbindung);
}

AutomationServer::~AutomationServer() = default;

QString AutomationServer::name() const { return server_->serverName(); }

bool AutomationServer::listen(const QString& name, QString* error) {
    if (server_->listen(name))
        return true;
    // A name left by a program that ended without closing it is taken over; one a running
    // program answers on stays its.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) {
        if (error)
            *error = QStringLiteral("Ein anderes laufendes Programm bedient „%1“.").arg(name);
        return false;
    }
    QLocalServer::removeServer(name);
    if (server_->listen(name))
        return true;
    if (error)
        *error = server_->errorString();
    return false;
}

void AutomationServer::neueVerbindung() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] { lesen(s); });
    }
}

void AutomationServer::lesen(QLocalSocket* s) {
    while (s->canReadLine()) {
        const QByteArray line = s->readLine();
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &pe);
        AutomationReply reply;
        if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
            reply.error = QStringLiteral("Die Anfrage ist kein gültiges JSON-Objekt.");
        } else {
            const QJsonObject o = doc.object();
            reply = automationCall(target_, o.value(QStringLiteral("class")).toString(QStringLiteral("app")),
                                   o.value(QStringLiteral("method")).toString(), o.value(QStringLiteral("args")).toArray());
        }
        s->write(QJsonDocument(reply.toJson()).toJson(QJsonDocument::Compact) + '\n');
        s->flush();
    }
    if (s->bytesAvailable() > kMaxRequest)
        s->abort();
}

int runAutomationClient(const QStringList& values) {
    QTextStream out(stdout), err(stderr);
    if (values.isEmpty()) {
        err << "Aufruf: mivo --automation [<Klasse>.]<Methode> [<Wert> ...]\n";
        return 1;
    }
    const QString ziel = values.first();
    const QString cls = ziel.contains(u'.') ? ziel.section(u'.', 0, 0) : (ziel.compare(QStringLiteral("hallo"), Qt::CaseInsensitive) == 0 ? QStringLiteral("test") : QStringLiteral("app"));
    const QString method = ziel.section(u'.', -1);
    QJsonArray args;
    for (const QString& v : values.mid(1))
        args << v;
    QLocalSocket s;
    s.connectToServer(automationSocketName());
    if (!s.waitForConnected(5000)) {
        err << "Kein laufendes mivo dieses Benutzers erreichbar (" << automationSocketName() << ").\n";
        return 1;
    }
    const QJsonObject request{{QStringLiteral("class"), cls}, {QStringLiteral("method"), method}, {QStringLiteral("args"), args}};
    s.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    s.flush();
    while (!s.canReadLine())
        if (!s.waitForReadyRead(30000)) {
            err << "Keine Antwort vom laufenden mivo.\n";
            return 1;
        }
    const AutomationReply reply = AutomationReply::fromJson(QJsonDocument::fromJson(s.readLine()).object());
    if (!reply.ok) {
        err << reply.error << '\n';
        return 1;
    }
    out << reply.result << '\n';
    return 0;
}

}  // namespace mivo::app
