#pragma once

#include "app/AutomationMethods.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace mivo::app {

// The name other programs of the same user account reach the running program by; the
// environment variable MIVO_AUTOMATION_SOCKET names another (two installations side by side).
QString automationSocketName();

// The automation entry of the running program: a local socket only the user's own account can
// open. Each request is one line of JSON {"class", "method", "args"}; each reply one line
// {"ok", "result"} or {"ok": false, "error"}.
class AutomationServer : public QObject {
public:
    explicit AutomationServer(AutomationTarget target, QObject* parent = nullptr);
    ~AutomationServer() override;
    // False when another running program of the account serves the name already, or the
    // socket cannot be made (the reason in `error`).
    bool listen(const QString& name, QString* error = nullptr);
    QString name() const;

private:
    void neueVerbindung();
    void lesen(QLocalSocket* socket);

    AutomationTarget target_;
    QLocalServer* server_;
};

// `mivo --automation [<class>.]<method> [<argument> ...]`: sends one call to the running
// program and prints the result (exit 0) or the reason (standard error, exit 1).
int runAutomationClient(const QStringList& values);

}  // namespace mivo::app
