/*
 * Decides from the environment whether the program runs without dialogs, and performs the login
 * for such a run. The login ends either accepted or cancelled, so no caller waits for input.
 */
#include "app/Unattended.h"

#include "frame/dialogs/MessageService.h"
#include "frame/login/LoginSession.h"

namespace mivo::app {

bool unattendedRun() { return qEnvironmentVariable("MIVO_NONINTERACTIVE") == QLatin1String("1"); }

void unattendedLogin(frame::LoginSession& session) {
    if (!session.boundWorkstation()) {
        frame::basemsgbox(QStringLiteral("Ohne Dialoge meldet sich nur die an diesen Arbeitsplatz gebundene "
                                         "Person an; dieser Arbeitsplatz ist an niemanden gebunden."),
                          frame::IconStop, QStringLiteral("Login"));
        session.cancel();
        return;
    }
    const frame::TenantList& tenants = session.tenants();
    // A negative index means no tenant is preselected; the login is then tried with an empty
    // tenant name.
    const QString tenant =
        tenants.preselected >= 0 ? tenants.entries.at(tenants.preselected).cname : QString();
    if (session.anmelden(tenant, session.initialName(), QString()) != frame::LoginSession::Outcome::Accepted)
        session.cancel();
}

}  // namespace mivo::app
