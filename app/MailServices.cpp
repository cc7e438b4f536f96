#include "app/MailServices.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/forms/SmtpDialog.h"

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
