/*
 * Opens the form of one person's working day, or the project day form when the global setting
 * `projektzeiterfassung` is "1". The entry names differ in how their arguments are laid out; each
 * turns them into an `AzistAufruf`, and one shared function then picks the form. Two subsystem
 * hooks answer whether the attendance prompt is due and show the clocking window.
 */
#include "app/WorkingDayForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "time/day/Stempelbuchung.h"
#include "time/day/forms/AzebdeForm.h"
#include "time/day/forms/AzistForm.h"

#include <QDate>
#include <QPointer>

namespace mivo::app {

namespace {

namespace tf = time::day::forms;

// The setting counts as off when it is absent. The project form gets today's date in place of an
// invalid one, while `AzistForm` receives the call unchanged.
bool tagesformOeffnen(const tf::AzistAufruf& aufruf, const nav::EntryFormCall& call) {
    // The installation records time by projects: the project day form takes the day over.
    if (frame::getglobsetting(QStringLiteral("projektzeiterfassung"), QStringLiteral("0")) == QLatin1String("1"))
        return nav::openEntryForm({QStringLiteral("azist2"), {aufruf.tagId, 0, aufruf.datum.isValid() ? aufruf.datum : QDate::currentDate()},
                                   call.modal, call.readOnly});
    return showEntryForm(std::make_unique<tf::AzistForm>(entryFormSetup(QStringLiteral("azist"), tf::AzistForm::kTyp), aufruf), call.modal);
}

bool tagNachNummer(const nav::EntryFormCall& call) {
    // Argument 1, the folder, is not used. Missing arguments read as 0 or as an invalid date.
    return tagesformOeffnen({call.args.value(0).toLongLong(), call.args.value(2).toDate(), call.args.value(3).toLongLong()}, call);
}

// The attendance prompt: asked by the reminder timer every 30 seconds, shown once a day.
bool checkaze(const QVariantMap&, QVariantMap& answer) {
    const frame::AppContext& ctx = frame::appContext();
    // Without a tenant database the answer is false; the `&&` also keeps the null pointer from
    // being dereferenced.
    answer.insert(QStringLiteral("result"),
                  ctx.tenant.database && time::day::checkaze(*ctx.tenant.database, ctx.user.nuserlogin, QDate::currentDate()));
    return true;
}

bool azebde(const QVariantMap&, QVariantMap&) {
    // There is one window at a time. Closing deletes it and the QPointer then becomes null, so the
    // next call builds a new one; until then a call just brings the open one forward.
    static QPointer<tf::AzebdeForm> offen;
    db::Database* tenant = frame::appContext().tenant.database;
    if (!tenant)
        return false;
    if (!offen) {
        offen = new tf::AzebdeForm(*tenant, frame::appContext().user.nuserlogin);
        offen->setAttribute(Qt::WA_DeleteOnClose, true);
    }
    offen->show();
    offen->raise();
    return true;
}

}  // namespace

void registerWorkingDayForms() {
    nav::registerSubsystem(QStringLiteral("checkaze"), checkaze);
    nav::registerSubsystem(QStringLiteral("azebde"), azebde);
    nav::registerEntryForm(QStringLiteral("ticketzeiten"), tagNachNummer);
    nav::registerEntryForm(QStringLiteral("azist"), tagNachNummer);
    nav::registerEntryForm(QStringLiteral("azist3"), [](const nav::EntryFormCall& call) {
        // This caller has no day id, so 0 takes its place and the date and person describe the
        // day.
        return tagesformOeffnen({0, call.args.value(1).toDate(), call.args.value(0).toLongLong()}, call);
    });
}

}  // namespace mivo::app
