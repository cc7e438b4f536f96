#include "app/MailServices.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/forms/SmtpDialog.h"
#include "office/forms/SmtpMailFenster.h"
#include "office/mail/MailDienste.h"

#include <QApplication>

namespace mivo::app {

namespace {

// True when the user cancelled.
bool smtpsettings() {
    office::forms::SmtpDialog d(frame::appContext().tenant.database, QApplication::activeWindow());
    d.exec();
    return d.labort();
}

}  // namespace

void registerMailForms() {
    office::mail::mailDienste().verfassen = [](const office::mail::MailNachricht& n) {
        office::forms::SmtpMailFenster f(n, QApplication::activeWindow());
        f.exec();
        office::mail::Uebergabe u;
        u.uebergeben = f.gesendet();
        return u;
    };
    nav::registerEntryForm(QStringLiteral("smtpsettings"), [](const nav::EntryFormCall&) {
        smtpsettings();
        return true;
    });
    nav::registerSubsystem(QStringLiteral("smtpsettings"), [](const QVariantMap&, QVariantMap& answer) {
        answer = {{QStringLiteral("labort"), smtpsettings()}};
        return true;
    });
}

}  // namespace mivo::app
